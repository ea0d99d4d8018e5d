#pragma once

#include <ab/EditorQt.h>

namespace KV::FXF::APP {

class AudioClass;
class PresetHandler;

/// An effect's editor, which its scene knows as "editor". It lets the component build its UI object, which then opens
/// the scene through `openMainComponent`. GUI thread only.
class EditorQt final : public AB::EditorQt {
    Q_OBJECT

public:
    /// Enters itself in the instance's preset handler for as long as it lives.
    explicit EditorQt(AudioClass& instrument);
    ~EditorQt() override;

    PresetHandler& getPresetHandler() const noexcept;

    /// Null unless the scene has been loaded.
    QQmlEngine* getEngine() const;

    void show() override;
    void setKPIViewMode(eKPIViewMode mode) override;

    /// The window gets `fallbackSize` when the scene cannot be loaded.
    void openMainComponent(const ContextObjects& contextObjects, QSize fallbackSize);

    /// For developers: with local QML sources switched on, resources below `prefix` are read from `relativePath` in the
    /// source tree that the registry names. Before `openMainComponent`.
    void addQmlSourceOverride(const QString& prefix, const QString& relativePath);

signals:
    void KPIViewModeChanged(KV::AB::Editor::eKPIViewMode mode);

private:
    void openContent() override { setupQml(); }
    void rootObjectCreated(QQmlEngine* newEngine) override;
    void setupQml();
    void grabKeysForTextField();

    AudioClass& audioClass;
    QPointer<QQmlEngine> sceneEngine;
    QString sourceRoot;
};

/// "Editor" in the module FXF 0.1, which a scene cannot create.
void registerEditorQmlType();

} // namespace KV::FXF::APP

#pragma once

#include <ab/EditorQt.h>
#include <fxf/ui/IQmlEditor.h>

namespace KV::FXF::APP {

class AudioClass;

/// An effect's editor, which its scene knows as "editor". It lets the component build its UI object, which then opens
/// the scene through `openMainComponent`. GUI thread only.
class EditorQt final : public AB::EditorQt, public COMP::IQmlEditor {
    Q_OBJECT

public:
    /// Enters itself in the instance's preset handler for as long as it lives.
    explicit EditorQt(AudioClass& instrument);
    ~EditorQt() override;

    void show() override;
    void setKPIViewMode(eKPIViewMode mode) override;

    QObject& asQObject() override { return *this; }
    PresetHandler* getPresetHandler() const override;
    QWindow* getQmlWindow() const override { return window(); }
    QQmlContext* getRootContext() const override;
    void connectKPIViewMode(COMP::QComponentUI& ui) override;
    void addQmlSourceOverride(const QString& prefix, const QString& relativePath) override;
    void openMainComponent(const ContextObjects& contextObjects, QSize fallbackSize) override;

signals:
    void KPIViewModeChanged(KV::AB::Editor::eKPIViewMode mode);

private:
    void openContent() override { setupQml(); }
    void rootObjectCreated(QQmlEngine* newEngine) override;
    void setupQml();
    void grabKeysForTextField();

    AudioClass& audioClass;
    QPointer<QQmlEngine> sceneEngine;

    /// Where a developer keeps the QML sources; empty for everyone else.
    QString sourceRoot;
};

/// "Editor" in the module FXF 0.1, which a scene cannot create. Later calls do nothing.
void registerEditorQmlType();

} // namespace KV::FXF::APP

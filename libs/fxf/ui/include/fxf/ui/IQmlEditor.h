#pragma once

#include <QSize>
#include <QString>

#include <map>

class QObject;
class QQmlContext;
class QWindow;

namespace KV::FXF::APP {
class PresetHandler;
}

namespace KV::FXF::COMP {

class QComponentUI;

/// The objects that a scene knows by name.
using ContextObjects = std::map<QString, QObject*>;

/// What a component's UI object asks of the editor that shows it. GUI thread only.
class IQmlEditor {
public:
    virtual ~IQmlEditor() = default;

    /// The scene's `editor`, and the parent of the UI object. The scene should be deleted before this object is.
    virtual QObject& asQObject() = 0;
    /// Null when the editor belongs to no plug-in instance.
    virtual APP::PresetHandler* getPresetHandler() const = 0;
    /// Null until `openMainComponent` has run.
    virtual QWindow* getQmlWindow() const = 0;
    /// Null unless a scene has been loaded.
    virtual QQmlContext* getRootContext() const = 0;

    /// Passes every later change of the editor's view mode on to `ui.setKPIViewMode`.
    virtual void connectKPIViewMode(QComponentUI& ui) = 0;
    /// Where a developer has set a source root, serves the resources below `prefix` from this folder inside it.
    virtual void addQmlSourceOverride(const QString& prefix, const QString& relativePath) = 0;
    /// Opens the window and loads the scene; `size` holds while there is no root item.
    virtual void openMainComponent(const ContextObjects& contextObjects, QSize size) = 0;
};

} // namespace KV::FXF::COMP

/*
 * Ties a Qt editor to one audio instance. The constructor makes the editor known to the instance's
 * preset handler and the destructor withdraws it. `setupQml` prepares fonts and style before the
 * component builds its UI, and `openMainComponent` sets up its source overrides before it opens
 * the scene. The root context is available only once `rootObjectCreated` has stored the engine.
 */
#include <fxf/app/EditorQt.h>

#include <fxf/app/AudioClass.h>
#include <fxf/app/FeatureSwitches.h>

#include <fxf/component/Registry.h>
#include <fxf/ui/ApplicationFonts.h>
#include <fxf/ui/QComponentUI.h>
#include <gp/FeatureSwitches.h>
#include <uia/Application.h>
#include <uia/PlugInFormatInfo.h>

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>

namespace KV::FXF::APP {

namespace {

constexpr int sampleCount = 8;

QString readSourceRoot()
{
    GP::RegistryKey key;
    std::string path;
    // If the key cannot be opened, the path stays empty, and an empty root switches the source
    // overrides off.
    if (openRegistryKey(key, frameworkRegistryKey, GP::RegistryKey::openUserForReading))
        key.readString("FXFSourceRootPath", path);
    return QString::fromStdString(path);
}

bool runsInsideHost()
{
    return UIA::Application::getInstance() != nullptr &&
           UIA::PlugInFormatInfo::instance().format != UIA::PlugInFormat::Standalone;
}

} // namespace

EditorQt::EditorQt(AudioClass& instrument)
    : AB::EditorQt(&instrument), audioClass(instrument), sourceRoot(readSourceRoot())
{
    audioClass.getPresetHandler().setEditor(this);
    addImportPath(QStringLiteral(":/ColorSchemes"));
}

EditorQt::~EditorQt()
{
    // The window goes first, while this class's members still exist for its teardown.
    tearDownWindow();
    // Another editor may have registered with the handler since, and its link must survive the end
    // of this one.
    if (PresetHandler& handler = audioClass.getPresetHandler(); handler.getEditor() == this)
        handler.setEditor(nullptr);
}

void EditorQt::setupQml()
{
    COMP::addApplicationFontOnce(QStringLiteral(":/FXFCommon/font/Roboto-Regular.ttf"));
    COMP::addApplicationFontOnce(QStringLiteral(":/FXFCommon/font/Roboto-Medium.ttf"));

    // Qt warns when the style is set again after a scene has used it.
    if (QQuickStyle::name() != u"Basic")
        QQuickStyle::setStyle(QStringLiteral("Basic"));

    // Controls take their style when they are loaded, so the fonts and the style have to be set
    // before this call.
    audioClass.getComponent().createUI(*this);
    setSampleCount(sampleCount);

    // This runs after the window's own handler, which grabs the keys for any item.
    if (quickWindow() != nullptr && runsInsideHost())
        connect(quickWindow(), &QQuickWindow::activeFocusItemChanged, this, &EditorQt::grabKeysForTextField);
}

void EditorQt::grabKeysForTextField()
{
    // No focus item, or one that takes no text, releases the grab, which leaves the keys to the
    // host. The types are compared by name because Qt keeps these classes in private headers; text
    // fields and text areas derive from them.
    const QQuickItem* item = quickWindow()->activeFocusItem();
    setKeyboardGrabEnabled(item != nullptr && (item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit")));
}

void EditorQt::show()
{
    AB::EditorQt::show();
    audioClass.getComponent().loadSettings();
}

void EditorQt::setKPIViewMode(eKPIViewMode mode)
{
    // Announcing an unchanged mode could set off a loop if a listener sets the mode in reply. The
    // base stores the new mode before the signal goes out.
    if (mode == getKPIViewMode())
        return;
    AB::EditorQt::setKPIViewMode(mode);
    emit KPIViewModeChanged(mode);
}

void EditorQt::connectKPIViewMode(COMP::QComponentUI& ui)
{
    // With `ui` as the context object, Qt drops the connection when `ui` is destroyed, so the
    // captured reference is not used afterwards. The mode in force at connection is not sent, only
    // later changes.
    connect(this, &EditorQt::KPIViewModeChanged, &ui, [&ui](eKPIViewMode mode) { ui.setKPIViewMode(mode); });
}

PresetHandler* EditorQt::getPresetHandler() const
{
    return &audioClass.getPresetHandler();
}

void EditorQt::rootObjectCreated(QQmlEngine* newEngine)
{
    sceneEngine = newEngine;
}

QQmlContext* EditorQt::getRootContext() const
{
    return sceneEngine ? sceneEngine->rootContext() : nullptr;
}

void EditorQt::openMainComponent(const ContextObjects& contextObjects, QSize fallbackSize)
{
    // The mappings must exist before the URL is opened. A source folder named "Echo" would map
    // /MainComponent/ to /Effects/Echo/src/qt/ below the source root.
    const QString folder = QString::fromStdString(audioClass.getProduct().sourceFolderName);
    addQmlSourceOverride(QStringLiteral("/FXFCommon/"), QStringLiteral("/src/qt/qml/"));
    addQmlSourceOverride(QStringLiteral("/MainComponent/"), "/Effects/" + folder + "/src/qt/");
    openQuickViewWithUrlAndProperties(QUrl(QStringLiteral("qrc:/MainComponent/MainComponent.qml")), contextObjects,
                                      fallbackSize, {});
}

void EditorQt::addQmlSourceOverride(const QString& prefix, const QString& relativePath)
{
    if (!GP::FeatureSwitches::isOn(LocalQmlSourcesSwitch) || sourceRoot.isEmpty())
        return;
    // No separator is inserted, so `relativePath` has to begin with a slash.
    const QString target = sourceRoot + relativePath;
    addUrlMapping(prefix, target);
    qInfo().noquote() << "Loading qrc:" + prefix + " qml source from: " + target;
}

void registerEditorQmlType()
{
    // The static local makes repeated calls register the type once. QML can name the type but not
    // create an object of it.
    [[maybe_unused]] static const int type =
        qmlRegisterUncreatableType<EditorQt>("FXF", 0, 1, "Editor", QStringLiteral("cannot be created"));
}

} // namespace KV::FXF::APP

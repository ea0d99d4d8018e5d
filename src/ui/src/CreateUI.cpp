/*
 * Builds the delay's editor and ties it to the component, its preset handler and QML.
 * registerQmlTypes makes the types known to QML. createUI creates the UI object with the editor as
 * its parent, has prepareQmlContext open the main component around it, and hands it to the
 * component last.
 */
#include <product/CreateUI.h>

#include <fxf/ui/ApplicationFonts.h>
#include <fxf/ui/Registration.h>
#include <product/FXFDelayZR.h>
#include <product/FXFDelayZRUI.h>

#include <QtQml/qqml.h>

#include <mutex>

namespace KV::FXFDELAYZR::COMP {
namespace {

constexpr QSize sizeWithoutScene{400, 300};

void addSourceOverrides(FXF::COMP::IQmlEditor& editor)
{
    const QString sources = "/Effects/FXFDelayZR/src/qt/";
    editor.addQmlSourceOverride("/Controls/", sources + "Controls/Base/");
    editor.addQmlSourceOverride("/FXFControls/", sources + "Controls/");
    editor.addQmlSourceOverride("/FXFStyles/", sources + "Styles/");
}

void prepareQmlContext(FXFDelayZRUI& ui, FXF::COMP::IQmlEditor& editor)
{
    editor.connectKPIViewMode(ui);
    ui.startParameterUpdates();
    qRegisterMetaType<FXF::COMP::TapListGenerator*>("TapListGenerator*");
    addSourceOverrides(editor);
    editor.openMainComponent(ui.createContextProperties(editor), sizeWithoutScene);
    // The context can be null, as when no scene was loaded; the UI then goes without this step.
    if (QQmlContext* rootContext = editor.getRootContext())
        ui.initializeQmlContext(editor, *rootContext);
    ui.enableTransitions();
}

} // namespace

void registerQmlTypes()
{
    static std::once_flag registered;
    std::call_once(registered, [] {
        qmlRegisterUncreatableType<FXFDelayZRUI>("FXFDelayZR", 0, 1, "FXFDelayZRUI", FXF::COMP::uncreatableReason);
    });
    FXF::COMP::registerFrameworkQmlTypes();
}

FXFDelayZRUI* createUI(FXFDelayZR& component, FXF::COMP::IQmlEditor& editor)
{
    FXF::COMP::addApplicationFontOnce(":/FXFCommon/font/OpenSans-Regular.ttf");
    FXF::APP::PresetHandler* presetHandler = editor.getPresetHandler();
    // Checked before anything is allocated, so a null answer leaves no half-built UI behind.
    if (!presetHandler)
        return nullptr;
    auto* ui = new FXFDelayZRUI(component, *presetHandler, &editor.asQObject());
    prepareQmlContext(*ui, editor);
    component.setComponentUI(ui);
    return ui;
}

} // namespace KV::FXFDELAYZR::COMP

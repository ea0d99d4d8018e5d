/*
 * Makes the framework's types known to QML in two stages: the parameter interfaces while the
 * binary is being loaded, the header and the preset model on request.
 */
#include <fxf/ui/Registration.h>

#include <fxf/ui/QBoolParameterUI.h>
#include <fxf/ui/QFloatParameterUI.h>
#include <fxf/ui/QFloatROParameterUI.h>
#include <fxf/ui/QIntFloatParameterUI.h>
#include <fxf/ui/QIntParameterUI.h>
#include <fxf/ui/QPluginHeader.h>
#include <fxf/ui/QPresetsModel.h>

#include <QtQml/qqml.h>

#include <mutex>

namespace KV::FXF::COMP {
namespace {

void registerParameterInterfaces()
{
    qmlRegisterInterface<QFloatParameterUI>("QFloatParameterUI", 1);
    qmlRegisterInterface<QFloatROParameterUI>("QFloatROParameterUI", 1);
    qmlRegisterInterface<QIntFloatParameterUI>("QIntFloatParameterUI", 1);
    qmlRegisterInterface<QIntParameterUI>("QIntParameterUI", 1);
    qmlRegisterInterface<QBoolParameterUI>("QBoolParameterUI", 1);
}

} // namespace

// Runs during static initialization, so the function must not rely on an application object.
Q_CONSTRUCTOR_FUNCTION(registerParameterInterfaces)

void registerFrameworkQmlTypes()
{
    static std::once_flag registered;
    // Further calls have no effect, and one that arrives during the first waits until the types
    // are registered.
    std::call_once(registered, [] {
        // QML may name these types but not create them; an attempt reports the given reason.
        qmlRegisterUncreatableType<QPluginHeader>("FXF", 0, 1, "PluginHeader", uncreatableReason);
        qmlRegisterUncreatableType<QPresetsModel>("FXF", 0, 1, "PresetsModel", uncreatableReason);
    });
}

} // namespace KV::FXF::COMP

/*
 * Runs the editor's window inside the host's view and stands between the two for clicks and sizes.
 * Clicks arrive either as native window events or through an event filter on a QML editor; both
 * routes end in `offerClick`, which finds the parameter under the pointer and asks the host. A
 * click that the host takes goes no further, and any other reaches the editor as usual. Size
 * changes are passed to the view container in the host's own point type.
 */
#include "EditorInterface.h"

#include <ab/EditorQt.h>
#include <ab/aax/EffectGUI.h>
#include <ab/aax/Parameter.h>
#include <ab/aax/Parameters.h>

#include <uia/DpiAwareness.h>

#include <QMouseEvent>

#include <cmath>

namespace KV::AAX {

namespace {

using UIA::MouseEventData;

/// The host calls the keys by their places on a Mac's keyboard.
constexpr std::pair<std::uint32_t, AAX_Modifier> modifierTable[] = {
    {UIA::Modifier::WindowsKey, AAX_ModifierControl},
    {UIA::Modifier::Shift, AAX_ModifierShift},
    {UIA::Modifier::Alt, AAX_ModifierAlt},
    {UIA::Modifier::Control, AAX_ModifierCommand},
};

// Translates the held keys one by one, then adds the secondary button flag for a right click:
// Control with the right button becomes Command plus secondary button.
std::uint32_t hostModifiersOf(const MouseEventData& click)
{
    std::uint32_t modifiers = 0;
    for (const auto& [ours, hosts] : modifierTable) {
        if ((click.modifiers & ours) != 0)
            modifiers |= hosts;
    }
    return click.button == MouseEventData::Right ? modifiers | AAX_ModifierSecondaryButton : modifiers;
}

} // namespace

EditorInterface::EditorInterface(EffectGUI& gui, std::unique_ptr<AB::Editor> editor)
    : EditorWindow(std::move(editor)), gui(gui)
{
    AB::EditorQt* qml = qmlEditor();
    // The filter goes in only once the window is attached, and only for a QML editor; others get
    // their clicks through `onEvent`.
    if (attach(static_cast<HWND>(gui.GetViewContainer()->GetPtr())) && qml != nullptr)
        qml->installWindowEventFilter([this](QObject* /*window*/, QEvent* event) { return routeQmlEvent(*event); });
}

EditorInterface::~EditorInterface()
{
    // While the click router still has an object to run on.
    detach();
}

bool EditorInterface::onEvent(int type, void* data)
{
    if (type == UIA::Event::MouseButton && routeNativeClick(*static_cast<MouseEventData*>(data)))
        return true;
    return EditorWindow::onEvent(type, data);
}

// Only presses and releases of the left or right button are offered; other mouse actions stay with
// the editor.
bool EditorInterface::routeNativeClick(const MouseEventData& click) const
{
    const bool pressed = click.action == MouseEventData::Pressed;
    return (click.button & (MouseEventData::Left | MouseEventData::Right)) != 0 &&
           (pressed || click.action == MouseEventData::Released) &&
           offerClick({click.x, click.y}, pressed, hostModifiersOf(click));
}

bool EditorInterface::routeQmlEvent(const QEvent& event) const
{
    const bool pressed = event.type() == QEvent::MouseButtonPress;
    if (!pressed && event.type() != QEvent::MouseButtonRelease)
        return false;

    // The modifiers come from the host here, not from the Qt event. If it cannot supply them, the
    // editor keeps the click.
    AAX_IViewContainer* container = gui.GetViewContainer();
    std::uint32_t modifiers = 0;
    if (container == nullptr || container->GetModifiers(modifiers) != AAX_Result::Success)
        return false;
    // The cast relies on the type check above, which lets only button presses and releases
    // through.
    const QPointF local = static_cast<const QMouseEvent&>(event).position();
    const GP::Point point{static_cast<std::int32_t>(std::lround(local.x())),
                          static_cast<std::int32_t>(std::lround(local.y()))};
    return offerClick(point, pressed, modifiers);
}

bool EditorInterface::offerClick(GP::Point point, bool pressed, std::uint32_t modifiers) const
{
    AAX_IViewContainer* container = gui.GetViewContainer();
    const Parameters* parameters = gui.getParameters();
    if (container == nullptr || parameters == nullptr)
        return false;
    // A point without an automatable control yields no parameter, so the click stays with the
    // editor.
    const Parameter* parameter = parameters->getSlotParameter(getEditor()->controlIndexAt(point));
    if (parameter == nullptr)
        return false;

    const AAX_Result answer = pressed ? container->HandleParameterMouseDown(parameter->Identifier(), modifiers)
                                      : container->HandleParameterMouseUp(parameter->Identifier(), modifiers);
    return answer == AAX_Result::Success;
}

void EditorInterface::resizeWindow(const GP::Size& newSize)
{
    // An editor that tracks its window's size is left out here; `syncHostViewSize` reports the
    // size that its window really gets.
    if (AAX_IViewContainer* container = gui.GetViewContainer();
        container != nullptr && !getEditor()->tracksWindowSize())
        container->SetViewSize(toHostSize(newSize));
    EditorWindow::resizeWindow(newSize);
}

void EditorInterface::syncHostViewSize()
{
    // Stays in force to the end of the method, so the window is also measured in its own DPI
    // context.
    const UIA::ScopedDpiContext context(getNativeHandle());
    EditorWindow::syncHostViewSize();

    AAX_IViewContainer* container = gui.GetViewContainer();
    const GP::Size now = getWindowSize();
    // The order of the tests matters: the size is remembered only when there is a container to
    // tell and the size is not empty. A repeated size is not sent again.
    if (container != nullptr && now != GP::Size{} && now != std::exchange(lastReportedSize, now))
        container->SetViewSize(toHostSize(now));
}

} // namespace KV::AAX

#include "input/DisplayEvents.h"

#include "Immortal.h"
#include "input/KeyboardLayout.h"
#include "input/XkbLayout.h"

#include <windows/Cursor.h>
#include <windows/Gdi.h>
#include <windows/Input.h>

namespace windows {
namespace {

struct Listening {
    std::weak_ptr<DisplayEvents> source;
};

struct Button {
    std::uint16_t mask;
    UINT down; ///< The release and the double click follow it
    UINT downOnFrame;
};

/// From X11's button 1 on; 4 and 5 are the wheel.
constexpr Button buttons[] = {
    {XCB_BUTTON_MASK_1, WM_LBUTTONDOWN, WM_NCLBUTTONDOWN},
    {XCB_BUTTON_MASK_2, WM_MBUTTONDOWN, WM_NCMBUTTONDOWN},
    {XCB_BUTTON_MASK_3, WM_RBUTTONDOWN, WM_NCRBUTTONDOWN},
};

int typeOf(const xcb_generic_event_t& event)
{
    constexpr int sentByClient = 0x80;
    return event.response_type & ~sentByClient;
}

template <typename Kind>
const Kind& as(const xcb_generic_event_t& event)
{
    return reinterpret_cast<const Kind&>(event);
}

LPARAM packed(POINT point)
{
    return MAKELPARAM(point.x, point.y);
}

/// Where a pointer event goes.
struct PointerTarget {
    WindowPointer window;
    POINT onScreen;
    POINT inClient;
    bool captured;

    bool isOnFrame() const { return !captured && !contains(clientRectOf(*window), inClient); }
};

template <typename PointerEvent>
PointerTarget targetOf(const PointerEvent& event)
{
    HWND capture = inputState().capture;
    HWND handle = capture ? capture : windowOf(event.event);
    PointerTarget target{
        findOwnWindow(handle), {event.root_x, event.root_y}, {event.event_x, event.event_y}, capture != nullptr};
    if (handle != windowOf(event.event)) {
        target.inClient = target.onScreen;
        ScreenToClient(handle, &target.inClient);
    }
    return target;
}

/// What a press does before the window hears of it: its ancestors are told, and its top-level window is activated.
void announcePress(const PointerTarget& target, UINT message)
{
    const WindowRecord& window = *target.window;
    for (auto inner = target.window; inner && isChild(*inner); inner = findOwnWindow(inner->parent)) {
        POINT position = target.onScreen;
        ScreenToClient(inner->parent, &position);
        SendMessageW(inner->parent, WM_PARENTNOTIFY, message, packed(position));
    }
    HWND top = GetAncestor(window.handle, GA_ROOT);
    if (findOwnWindow(top) && inputState().active != top &&
        window.send(WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(top)) != MA_NOACTIVATE)
        SetFocus(top);
}

void onExpose(const xcb_expose_event_t& event)
{
    if (const auto window = findOwnWindow(windowOf(event.window)))
        invalidate(*window, rectAt(event.x, event.y, event.width, event.height), true);
}

/// As Windows tells of another input language.
void announceLayoutChange()
{
    for (const auto& window : ownWindows()) {
        if (isOnDesktop(*window))
            SendMessageW(window->handle, WM_INPUTLANGCHANGE, 0, 0);
    }
}

/// A window manager gives the focus to a minimized window that the user brings back.
void restoreWhenFocused(xcb_window_t id)
{
    const auto window = findOwnWindow(windowOf(id));
    if (window && (window->style & WS_MINIMIZE) && !isChild(*window) && inputState().focus == window->handle)
        ShowWindow(window->handle, SW_RESTORE);
}

} // namespace

void DisplayEvents::listenTo(const std::shared_ptr<XConnection>& connection)
{
    auto& listening = immortal<Listening>().source;
    if (const auto source = listening.lock(); source && source->x == connection)
        return;
    const auto source = std::make_shared<DisplayEvents>(connection);
    listening = source;
    MessageQueue::current()->addSource(source);

    // The root window changes its size with the monitors.
    const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    connection->run(xcb_change_window_attributes_checked, connection->root, XCB_CW_EVENT_MASK, &mask);
    // Reading the layout asks the server to tell of its changes, which then come here.
    currentLayout();
}

void DisplayEvents::pump()
{
    // Handlers make requests, and waiting for a reply can take more events off the socket.
    for (collect(); inputs.empty() && !events.empty(); collect()) {
        const Event event = std::move(events.front());
        events.pop_front();
        handle(*event);
    }
    if (x->isBroken())
        closeWindows();
}

std::optional<MSG> DisplayEvents::idleMessage(const MessageFilter& filter, bool remove)
{
    if (!inputs.empty() && filter.accepts(inputs.front().message.hwnd, inputs.front().message.message)) {
        const MSG message = inputs.front().message;
        if (remove) {
            inputState().keys = inputs.front().keys;
            inputs.pop_front();
        }
        return message;
    }
    for (const auto& window : ownWindows()) {
        if (window->screen.surface && needsPainting(*window) && filter.accepts(window->handle, WM_PAINT))
            return MSG{window->handle, WM_PAINT, 0, 0, static_cast<DWORD>(GetTickCount64()), {}};
    }
    return std::nullopt;
}

void DisplayEvents::collect()
{
    while (Event event{xcb_poll_for_event(x->raw)})
        events.push_back(std::move(event));
}

/// The server has gone, and with it the windows; a dead socket would keep the loop spinning.
void DisplayEvents::closeWindows()
{
    MessageQueue::current()->removeSource(*this);
    for (const auto& window : ownWindows()) {
        if (window->screen.surface && !window->screen.surface->facts())
            DestroyWindow(window->handle);
    }
}

void DisplayEvents::handle(const xcb_generic_event_t& event)
{
    switch (const int type = typeOf(event)) {
    case XCB_KEY_PRESS:
    case XCB_KEY_RELEASE:
        return onKey(as<xcb_key_press_event_t>(event), type == XCB_KEY_PRESS);
    case XCB_BUTTON_PRESS:
    case XCB_BUTTON_RELEASE:
        return onButton(as<xcb_button_press_event_t>(event), type == XCB_BUTTON_PRESS);
    case XCB_MOTION_NOTIFY:
        return onMotion(as<xcb_motion_notify_event_t>(event));
    case XCB_LEAVE_NOTIFY:
        return onLeave(as<xcb_leave_notify_event_t>(event));
    case XCB_FOCUS_OUT:
        // The releases of the keys that are down will go elsewhere.
        keys = {};
        return synchroniseFocus();
    case XCB_FOCUS_IN:
        synchroniseFocus();
        return restoreWhenFocused(as<xcb_focus_in_event_t>(event).event);
    case XCB_EXPOSE:
        return onExpose(as<xcb_expose_event_t>(event));
    case XCB_CONFIGURE_NOTIFY:
        return onConfigure(as<xcb_configure_notify_event_t>(event).window);
    case XCB_CLIENT_MESSAGE:
        return onClientMessage(as<xcb_client_message_event_t>(event));
    case XCB_DESTROY_NOTIFY:
        // Still in the table only when it went with somebody else's window.
        DestroyWindow(windowOf(as<xcb_destroy_notify_event_t>(event).window));
        return;
    default:
        // Another layout, or a changed one.
        if (followKeyboard(*x, event))
            announceLayoutChange();
        return;
    }
}

void DisplayEvents::deliver(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    inputs.push_back({{window, message, wParam, lParam, static_cast<DWORD>(GetTickCount64()), {}}, keys});
}

void DisplayEvents::onKey(const xcb_key_press_event_t& event, bool pressed)
{
    std::optional<Key>& held = heldKeys[event.detail];
    std::optional<Key> key = !pressed && held ? held
                                              : keyOfCode(event.detail, (event.state & XCB_MOD_MASK_2) &&
                                                                            !(event.state & XCB_MOD_MASK_SHIFT));
    if (!key && pressed)
        key = packetOfCode(event.detail, event.state, event.time);
    if (!key || (!pressed && isRepeatedAfter(event)))
        return;
    held = pressed ? key : std::nullopt;
    keys.takeMask(event.state);
    // Windows' layouts with AltGr make it Control and Alt. The event's modifiers are the ones from before it.
    const auto layout = currentLayout();
    const bool isAltGr = layout && layout->altGrKeys.test(event.detail);
    const bool altGrBefore = layout && (event.state & layout->altGrMask);
    const bool wasDown = (isAltGr && altGrBefore) || keys.isDown(key->virtualKey) || !pressed;
    keys.setDown(key->virtualKey, pressed);
    if (isAltGr ? pressed : altGrBefore) {
        keys.setDown(VK_CONTROL, true);
        keys.setDown(VK_MENU, true);
    }
    if (key->virtualKey == VK_CAPITAL && !wasDown)
        keys.keys[VK_CAPITAL] ^= KeyState::toggled;

    const bool alt = keys.isDown(VK_MENU);
    const bool system = ((alt || key->virtualKey == VK_MENU) && !keys.isDown(VK_CONTROL)) || key->virtualKey == VK_F10;
    const UINT flags = key->scanCode | (key->extended ? KF_EXTENDED : 0) | (alt ? KF_ALTDOWN : 0) |
                       (wasDown ? KF_REPEAT : 0) | (pressed ? 0 : KF_UP);
    // X11 reports a key to the window under the pointer when that lies inside the focused one.
    const InputState& state = inputState();
    HWND window = state.keyboardGrab ? state.keyboardGrab : state.focus ? state.focus : windowOf(event.event);
    for (const WPARAM parameter : parametersOf(*key))
        deliver(window, (system ? WM_SYSKEYDOWN : WM_KEYDOWN) + (pressed ? 0 : 1), parameter,
                MAKELPARAM(1, static_cast<int>(flags)));
}

/// X11 repeats a key as a release and a press at the same moment.
bool DisplayEvents::isRepeatedAfter(const xcb_key_release_event_t& release) const
{
    if (events.empty() || events.front()->response_type != XCB_KEY_PRESS)
        return false;
    const auto& press = as<xcb_key_press_event_t>(*events.front());
    return press.detail == release.detail && press.time == release.time;
}

void DisplayEvents::onMotion(const xcb_motion_notify_event_t& event)
{
    // Only the latest of a run of moves matters.
    if (!events.empty() && typeOf(*events.front()) == XCB_MOTION_NOTIFY &&
        as<xcb_motion_notify_event_t>(*events.front()).event == event.event)
        return;
    keys.takeMask(event.state);
    const PointerTarget target = targetOf(event);
    if (!target.window || target.isOnFrame())
        return;
    if (!target.captured)
        target.window->send(WM_SETCURSOR, reinterpret_cast<WPARAM>(target.window->handle));
    deliver(target.window->handle, WM_MOUSEMOVE, keys.mouseKeys(), packed(target.inClient));
}

void DisplayEvents::onButton(const xcb_button_press_event_t& event, bool pressed)
{
    const PointerTarget target = targetOf(event);
    if (!target.window || event.detail < XCB_BUTTON_INDEX_1 || event.detail > XCB_BUTTON_INDEX_5)
        return;
    HWND window = target.window->handle;
    if (event.detail >= XCB_BUTTON_INDEX_4) {
        keys.takeMask(event.state);
        const int delta = event.detail == XCB_BUTTON_INDEX_4 ? WHEEL_DELTA : -WHEEL_DELTA;
        if (pressed)
            deliver(window, WM_MOUSEWHEEL, MAKEWPARAM(static_cast<int>(keys.mouseKeys()), delta),
                    packed(target.onScreen));
        return;
    }

    const Button& button = buttons[event.detail - XCB_BUTTON_INDEX_1];
    const UINT step = !pressed ? 1 : isDoubleClick(*target.window, event) ? 2 : 0;
    if (pressed && !target.captured)
        announcePress(target, button.down);
    keys.takeMask(pressed ? event.state | button.mask : event.state & ~button.mask);
    if (target.isOnFrame())
        deliver(window, button.downOnFrame + (pressed ? 0 : 1), 0, packed(target.onScreen));
    else
        deliver(window, button.down + step, keys.mouseKeys(), packed(target.inClient));
}

bool DisplayEvents::isDoubleClick(const WindowRecord& window, const xcb_button_press_event_t& press)
{
    constexpr xcb_timestamp_t longestPauseMs = 500;
    constexpr LONG farthest = 4;
    const Click click{window.handle, press.detail, press.time, {press.root_x, press.root_y}};
    const bool twice =
        (window.windowClass->attributes.style & CS_DBLCLKS) && click.window == lastClick.window &&
        click.button == lastClick.button && click.time - lastClick.time <= longestPauseMs &&
        contains(inflated(rectAt(lastClick.position.x, lastClick.position.y, 1, 1), farthest), click.position);
    lastClick = twice ? Click{} : click;
    return twice;
}

void DisplayEvents::onLeave(const xcb_leave_notify_event_t& event)
{
    // While a window holds the capture the pointer counts as inside; X11 reports again when the grab ends.
    const auto window = findOwnWindow(windowOf(event.event));
    if (window && inputState().capture != window->handle && std::exchange(window->screen.tracksLeave, false))
        deliver(window->handle, WM_MOUSELEAVE, 0, 0);
}

void DisplayEvents::onConfigure(xcb_window_t id)
{
    if (id == x->root)
        return announceDisplayChange();
    // Asked for anew, as the event may be older than the program's own last move.
    const auto window = findOwnWindow(windowOf(id));
    const auto facts = window && window->screen.surface ? window->screen.surface->facts() : std::nullopt;
    if (!facts || isEmpty(clientRectOf(*window)))
        return;
    // A window manager may have taken the border away.
    const RECT rect = inflated(facts->rect, window->screen.border - facts->border);
    const RECT old = window->screen.rect;
    const bool moved = rect.left != old.left || rect.top != old.top;
    const bool resized = widthOf(rect) != widthOf(old) || heightOf(rect) != heightOf(old);
    if (moved || resized)
        adoptRect(*window, rect, SWP_NOZORDER | (moved ? 0 : SWP_NOMOVE) | (resized ? 0 : SWP_NOSIZE));
}

void DisplayEvents::onClientMessage(const xcb_client_message_event_t& event)
{
    if (event.type == x->atom("WM_PROTOCOLS") && event.data.data32[0] == x->atom("WM_DELETE_WINDOW"))
        PostMessageW(windowOf(event.window), WM_CLOSE, 0, 0);
}

} // namespace windows

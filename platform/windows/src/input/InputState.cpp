#include "input/InputState.h"

#include "Failure.h"
#include "Immortal.h"
#include "input/KeyboardLayout.h"
#include "screen/Screen.h"

#include <windows/Input.h>

#include <cstring>

using namespace windows;

namespace {

constexpr int leftButton = 1;
constexpr int rightButton = 2;
constexpr int middleButton = 4;

struct MaskBit {
    std::uint16_t mask;
    int virtualKey;
    DWORD mouseKey;
};

constexpr MaskBit heldKeys[] = {
    {XCB_MOD_MASK_SHIFT, VK_SHIFT, MK_SHIFT},
    {XCB_MOD_MASK_CONTROL, VK_CONTROL, MK_CONTROL},
    {XCB_MOD_MASK_1, VK_MENU, 0},
    {XCB_MOD_MASK_4, VK_LWIN, 0},
    {XCB_BUTTON_MASK_1, leftButton, MK_LBUTTON},
    {XCB_BUTTON_MASK_2, middleButton, MK_MBUTTON},
    {XCB_BUTTON_MASK_3, rightButton, MK_RBUTTON},
};

HWND serverFocus()
{
    const auto x = XConnection::get();
    const auto reply = x ? x->ask(xcb_get_input_focus, xcb_get_input_focus_reply) : nullptr;
    return reply && reply->focus > XCB_INPUT_FOCUS_POINTER_ROOT ? windowOf(reply->focus) : nullptr;
}

HWND ownOrNull(HWND window)
{
    return findOwnWindow(window) ? window : nullptr;
}

void activate(HWND window)
{
    HWND previous = std::exchange(inputState().active, window);
    if (previous == window)
        return;
    SendMessageW(previous, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(window));
    if (!previous || !window)
        SendMessageW(window ? window : previous, WM_ACTIVATEAPP, window != nullptr, 0);
    SendMessageW(window, WM_ACTIVATE, WA_ACTIVE, reinterpret_cast<LPARAM>(previous));
}

void moveFocusTo(HWND window)
{
    HWND own = ownOrNull(window);
    HWND previous = std::exchange(inputState().focus, own);
    if (previous != own)
        SendMessageW(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(window), 0);
    activate(ownOrNull(GetAncestor(window, GA_ROOT)));
    if (previous != own && inputState().focus == own)
        SendMessageW(own, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
}

/// A window without a surface grabs through the root window.
void grabPointer(const WindowRecord* window)
{
    const auto x = XConnection::get();
    if (!x)
        return;
    if (!window) {
        x->run(xcb_ungrab_pointer_checked, XCB_CURRENT_TIME);
        return;
    }
    x->ask(xcb_grab_pointer, xcb_grab_pointer_reply, false, window->screen.surface ? idOf(window->handle) : x->root,
           XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE | XCB_EVENT_MASK_POINTER_MOTION,
           XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC, XCB_WINDOW_NONE, XCB_CURSOR_NONE, XCB_CURRENT_TIME);
}

HWND moveCaptureTo(const WindowRecord* window)
{
    HWND handle = window ? window->handle : nullptr;
    HWND previous = std::exchange(inputState().capture, handle);
    if (previous != handle) {
        grabPointer(window);
        SendMessageW(previous, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(handle));
    }
    return previous;
}

} // namespace

void KeyState::takeMask(std::uint16_t mask)
{
    for (const MaskBit& bit : heldKeys)
        setDown(bit.virtualKey, mask & bit.mask);
    keys[VK_CAPITAL] = (keys[VK_CAPITAL] & down) | (mask & XCB_MOD_MASK_LOCK ? toggled : 0);
    keys[VK_NUMLOCK] = (keys[VK_NUMLOCK] & down) | (mask & XCB_MOD_MASK_2 ? toggled : 0);
}

void KeyState::setDown(int virtualKey, bool isDown)
{
    BYTE& key = keys[static_cast<BYTE>(virtualKey)];
    key = (key & toggled) | (isDown ? down : 0);
}

DWORD KeyState::mouseKeys() const
{
    DWORD bits = 0;
    for (const MaskBit& bit : heldKeys)
        bits |= isDown(bit.virtualKey) ? bit.mouseKey : 0;
    return bits;
}

InputState& windows::inputState()
{
    return immortal<InputState>();
}

void windows::synchroniseFocus()
{
    moveFocusTo(serverFocus());
}

void windows::grabKeyboard(HWND window)
{
    inputState().keyboardGrab = window;
    const auto x = XConnection::get();
    if (x && window) {
        x->ask(xcb_grab_keyboard, xcb_grab_keyboard_reply, false, x->root, XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC,
               XCB_GRAB_MODE_ASYNC);
    } else if (x) {
        x->run(xcb_ungrab_keyboard_checked, XCB_CURRENT_TIME);
    }
}

void windows::forgetInputOf(HWND window)
{
    InputState& state = inputState();
    if (state.capture == window)
        ReleaseCapture();
    for (HWND* role : {&state.focus, &state.active}) {
        if (*role == window)
            *role = nullptr;
    }
}

bool windows::forwardKey(HWND window, bool pressed, std::uint32_t keyCode, std::uint32_t modifiers)
{
    const auto x = XConnection::get();
    if (!x || idOf(window) == 0 || keyCode > UINT8_MAX)
        return false;
    xcb_key_press_event_t event{};
    event.response_type = pressed ? XCB_KEY_PRESS : XCB_KEY_RELEASE;
    event.detail = static_cast<xcb_keycode_t>(keyCode);
    event.root = x->root;
    event.event = idOf(window);
    event.state = static_cast<std::uint16_t>(modifiers);
    event.same_screen = true;
    // It travels up from there to the first window that listens for keys.
    return x->run(xcb_send_event_checked, true, event.event,
                  pressed ? XCB_EVENT_MASK_KEY_PRESS : XCB_EVENT_MASK_KEY_RELEASE,
                  reinterpret_cast<const char*>(&event));
}

HWND SetFocus(HWND handle)
{
    const auto window = findAnyWindow(handle);
    if (handle && !window)
        return nullptr;
    HWND previous = GetFocus();
    if (const auto x = XConnection::get(); x && (!window || window->screen.surface))
        x->run(xcb_set_input_focus_checked, XCB_INPUT_FOCUS_PARENT, idOf(handle), XCB_CURRENT_TIME);
    moveFocusTo(handle);
    return previous;
}

HWND GetFocus()
{
    HWND own = inputState().focus;
    return own && idOf(own) == 0 ? own : serverFocus();
}

HWND GetForegroundWindow()
{
    const auto x = XConnection::get();
    for (xcb_window_t window = idOf(serverFocus()); x && window != 0;) {
        const auto facts = Surface(x, window).facts();
        if (facts && facts->parent == 0)
            return windowOf(window);
        window = facts ? facts->parent : 0;
    }
    return nullptr;
}

BOOL SetForegroundWindow(HWND window)
{
    const auto x = XConnection::get();
    if (!x || idOf(window) == 0 || idOf(window) == x->root)
        return FALSE;
    Surface(x, idOf(window)).raise();
    return x->run(xcb_set_input_focus_checked, XCB_INPUT_FOCUS_PARENT, idOf(window), XCB_CURRENT_TIME);
}

HWND SetCapture(HWND handle)
{
    const auto window = findOwnWindow(handle);
    return window ? moveCaptureTo(window.get()) : nullptr;
}

HWND GetCapture()
{
    return inputState().capture;
}

BOOL ReleaseCapture()
{
    moveCaptureTo(nullptr);
    return TRUE;
}

BOOL TrackMouseEvent(TRACKMOUSEEVENT* request)
{
    const auto window = findOwnWindow(request->hwndTrack);
    if (!window || request->dwFlags != TME_LEAVE)
        return failWith(ERROR_INVALID_PARAMETER);
    window->screen.tracksLeave = true;
    return TRUE;
}

SHORT GetKeyState(int virtualKey)
{
    const KeyState& keys = inputState().keys;
    return static_cast<SHORT>((keys.isDown(virtualKey) ? INT16_MIN : 0) | (keys.isToggled(virtualKey) ? 1 : 0));
}

SHORT GetAsyncKeyState(int virtualKey)
{
    const auto x = XConnection::get();
    const auto map = x ? x->ask(xcb_query_keymap, xcb_query_keymap_reply) : nullptr;
    for (int code = 0; map && code <= UINT8_MAX; ++code) {
        if (!(map->keys[code / 8] >> code % 8 & 1))
            continue;
        const auto key = keyOfCode(static_cast<std::uint8_t>(code), inputState().keys.isToggled(VK_NUMLOCK));
        if (key && key->virtualKey == virtualKey)
            return INT16_MIN;
    }
    return 0;
}

UINT GetRawInputData(HRAWINPUT input, UINT command, void* data, UINT* size, UINT headerSize)
{
    if (!input || command != RID_INPUT || headerSize != sizeof(RAWINPUTHEADER) || (data && *size < sizeof *input))
        return UINT32_MAX;
    *size = sizeof *input;
    if (data)
        std::memcpy(data, input, sizeof *input);
    return data ? *size : 0;
}

#include <uia/WindowImplWin32.h>

#include <uia/CursorTable.h>
#include <uia/InputRoute.h>
#include <uia/Keyboard.h>
#include <uia/Scaling.h>
#include <windows/Cursor.h>
#include <windows/Input.h>
#include <windows/Monitors.h>

#include <utility>

namespace KV::UIA::DETAIL {
namespace {

struct Click {
    std::int32_t button;
    std::int32_t action;
};

/// The messages of each button come in the order press, release, double click.
Click clickOf(UINT message, UINT leftButtonDown)
{
    constexpr MouseEventData::Button buttons[] = {MouseEventData::Left, MouseEventData::Right, MouseEventData::Middle};
    const UINT offset = message - leftButtonDown;
    return {buttons[offset / 3], MouseEventData::Pressed + static_cast<std::int32_t>(offset % 3)};
}

GP::Point pointIn(LPARAM lParam)
{
    const auto packed = static_cast<ULONG_PTR>(lParam);
    return {static_cast<SHORT>(LOWORD(packed)), static_cast<SHORT>(HIWORD(packed))};
}

GP::Point screenPointIn(LPARAM lParam, HWND toClientOf)
{
    POINT point = toNative(pointIn(lParam));
    ScreenToClient(toClientOf, &point);
    return toPoint(point);
}

/// Approximates what the system's mouse speed does to the pointer.
double rawMotionFactor()
{
    constexpr double exponent = 1.747;
    constexpr double gain = 0.019;
    int speed = 0;
    SystemParametersInfoW(SPI_GETMOUSESPEED, 0, &speed, 0);
    return std::pow(speed, exponent) * gain;
}

} // namespace

WindowImplWin32::Answer WindowImplWin32::win32WindowMouseEventProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_MOUSEMOVE:
        return onMouseMove(lParam);
    case WM_MOUSEWHEEL:
        return onMouseWheel(wParam, lParam);
    case WM_INPUT:
        return onRawInput(lParam);
    case WM_MOUSELEAVE:
        mouseInside = false;
        return reportMouse(Event::MouseLeft, {});
    case WM_CAPTURECHANGED:
        if (lParam != 0 && reinterpret_cast<HWND>(lParam) != handle) {
            mouseCaptured = false;
            report(Event::CaptureLost);
        }
        return std::nullopt;
    case WM_CANCELMODE:
        mouseCaptured = false;
        report(Event::CaptureLost);
        report(Event::FocusLost);
        return std::nullopt;
    case WM_SETCURSOR:
        if (!cursor)
            return std::nullopt;
        setOverrideCursor(cursor);
        return TRUE;
    default:
        return onMouseButton(message, lParam);
    }
}

WindowImplWin32::Answer WindowImplWin32::onMouseMove(LPARAM lParam)
{
    lastMousePosition = toLogical(pointIn(lParam));
    const GP::Point offset = toLogical(wrapOffset);
    const GP::Point position{lastMousePosition.x + offset.x, lastMousePosition.y + offset.y};
    if (mouseCaptured)
        wrapHiddenCursor();
    if (!std::exchange(mouseInside, true)) {
        reportMouse(Event::MouseEntered, position);
        TRACKMOUSEEVENT request{sizeof request, TME_LEAVE, handle, 0};
        TrackMouseEvent(&request);
    }
    return reportMouse(mouseCaptured ? Event::MouseDragged : Event::MouseMoved, position);
}

/// Lets a drag go on for ever: a hidden cursor that reaches the edge of the desktop is put back in the middle.
void WindowImplWin32::wrapHiddenCursor()
{
    POINT at{};
    if (GetCursor() || !GetCursorPos(&at))
        return;
    const auto metric = [dpi = getDpi()](int index) { return GetSystemMetricsForDpi(index, dpi); };
    const GP::Rect inside = GP::Rect::at({metric(SM_XVIRTUALSCREEN) + 2, metric(SM_YVIRTUALSCREEN) + 2},
                                         {metric(SM_CXVIRTUALSCREEN) - 3, metric(SM_CYVIRTUALSCREEN) - 3});
    if (inside.contains(toPoint(at)))
        return;
    const GP::Point centre{metric(SM_CXSCREEN) / 2, metric(SM_CYSCREEN) / 2};
    wrapOffset = {wrapOffset.x + at.x - centre.x, wrapOffset.y + at.y - centre.y};
    SetCursorPos(centre.x, centre.y);
}

WindowImplWin32::Answer WindowImplWin32::onMouseButton(UINT message, LPARAM lParam)
{
    const Click click = clickOf(message, WM_LBUTTONDOWN);
    if (message == WM_RBUTTONDOWN)
        BringWindowToTop(handle);
    if (click.action != MouseEventData::Released) {
        wrapOffset = {};
        if (GetCapture() != handle)
            SetCapture(handle);
        mouseCaptured = true;
        InputRoute::reset();
    } else if (std::exchange(mouseCaptured, false)) {
        if (GetCapture() == handle)
            ReleaseCapture();
        wrapOffset = {};
    }
    return reportMouse(Event::MouseButton, toLogical(pointIn(lParam)), click.button, click.action);
}

WindowImplWin32::Answer WindowImplWin32::onMouseWheel(WPARAM wParam, LPARAM lParam)
{
    const bool vertical = !(getKeyModifiers() & Modifier::Shift);
    return reportMouse(Event::MouseWheel, toLogical(screenPointIn(lParam, handle)), static_cast<SHORT>(HIWORD(wParam)),
                       vertical ? 1 : 0);
}

WindowImplWin32::Answer WindowImplWin32::onRawInput(LPARAM lParam)
{
    // The record of another kind of device may be larger; it fails here, and is of no use either.
    RAWINPUT input{};
    UINT size = sizeof input;
    if (GetRawInputData(reinterpret_cast<HRAWINPUT>(lParam), RID_INPUT, &input, &size, sizeof input.header) ==
            UINT32_MAX ||
        input.header.dwType != RIM_TYPEMOUSE || (input.data.mouse.usFlags & MOUSE_MOVE_ABSOLUTE))
        return std::nullopt;
    const double factor = rawMotionFactor();
    RawMouseEventData data{lastMousePosition, getKeyModifiers(), input.data.mouse.lLastX * factor,
                           input.data.mouse.lLastY * factor};
    return report(Event::RawMouseMoved, &data);
}

void WindowImplWin32::forwardFrameClick(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_PARENTNOTIFY) {
        const Click click = clickOf(message, WM_NCLBUTTONDOWN);
        reportMouse(Event::MouseButton, screenPointIn(lParam, handle), click.button, click.action);
    } else if (const UINT cause = LOWORD(wParam);
               cause == WM_LBUTTONDOWN || cause == WM_RBUTTONDOWN || cause == WM_MBUTTONDOWN) {
        reportMouse(Event::MouseButton, {-1, -1}, clickOf(cause, WM_LBUTTONDOWN).button, MouseEventData::Pressed);
    }
}

WindowImplWin32::Answer WindowImplWin32::reportMouse(int type, GP::Point position, std::int32_t button,
                                                     std::int32_t action)
{
    MouseEventData data{position.x, position.y, getKeyModifiers(), button, action};
    return report(type, &data);
}

GP::Point WindowImplWin32::toLogical(GP::Point point) const
{
    return scaled(point, 1.0f / getDpiScale());
}

} // namespace KV::UIA::DETAIL

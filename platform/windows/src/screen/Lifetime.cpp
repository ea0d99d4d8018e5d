#include "Text.h"
#include "input/DisplayEvents.h"
#include "input/InputState.h"
#include "screen/Screen.h"

#include <windows/Cursor.h>
#include <windows/Gdi.h>
#include <windows/Input.h>
#include <windows/Menus.h>
#include <windows/OleDragDrop.h>

namespace windows {
namespace {

RECT requestedRect(const WindowRecord& window, const CREATESTRUCTW& request)
{
    const RECT usual = window.style & (WS_CHILD | WS_POPUP) ? RECT{} : rectAt(100, 100, 640, 480);
    const bool placed = request.x != CW_USEDEFAULT;
    const bool sized = request.cx != CW_USEDEFAULT;
    return reachableRectAt(placed ? request.x : usual.left, placed ? request.y : usual.top,
                           sized ? request.cx : widthOf(usual), sized ? request.cy : heightOf(usual));
}

void takeDpiAwareness(WindowRecord& window)
{
    const auto parent = isChild(window) ? findAnyWindow(window.parent) : nullptr;
    const bool bound = parent && parent->screen.dpiHosting != DPI_HOSTING_BEHAVIOR_MIXED;
    window.screen.dpiContext = bound ? parent->screen.dpiContext : GetThreadDpiAwarenessContext();
    window.screen.dpiHosting = GetThreadDpiHostingBehavior();
}

std::unique_ptr<Surface> makeSurface(const WindowRecord& window)
{
    const auto x = XConnection::get();
    if (!x)
        return nullptr;
    const Surface::Traits traits{.translucent = (window.exStyle & WS_EX_LAYERED) != 0,
                                 .unmanaged = (window.style & (WS_POPUP | WS_CAPTION)) == WS_POPUP,
                                 .takesInput = !(window.exStyle & WS_EX_TRANSPARENT)};
    auto surface = Surface::create(x, isChild(window) ? idOf(window.parent) : x->root, traits);
    if (surface) {
        surface->setTitle(toUtf8(window.title));
        DisplayEvents::listenTo(x);
    }
    return surface;
}

void reportSize(const WindowRecord& window)
{
    const WPARAM kind = window.style & WS_MINIMIZE   ? SIZE_MINIMIZED
                        : window.style & WS_MAXIMIZE ? SIZE_MAXIMIZED
                                                     : SIZE_RESTORED;
    const RECT client = clientRectOf(window);
    window.send(WM_SIZE, kind, MAKELPARAM(client.right, client.bottom));
}

LRESULT eraseWithClassBrush(const WindowRecord& window, HDC context)
{
    const RECT client = clientRectOf(window);
    return FillRect(context, &client, window.windowClass->attributes.hbrBackground);
}

} // namespace

HWND enterScreen(WindowRecord& window, const CREATESTRUCTW& request)
{
    ScreenState& screen = window.screen;
    screen.rect = screen.normalRect = requestedRect(window, request);
    takeDpiAwareness(window);
    if (!isOnDesktop(window))
        return newHiddenHandle();

    screen.zOrder = nextZOrder();
    screen.monitorDpi = monitorOf(screen.rect).dpi;
    screen.surface = makeSurface(window);
    return screen.surface ? windowOf(screen.surface->id) : newHiddenHandle();
}

void measureFrame(WindowRecord& window)
{
    if (!window.screen.surface && !(window.style & WS_BORDER))
        return;
    RECT client = window.screen.rect;
    window.send(WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&client));
    window.screen.border = std::max(client.left - window.screen.rect.left, 0);
}

void showNewWindow(WindowRecord& window)
{
    if (!isOnDesktop(window) || (!window.screen.surface && isEmpty(window.screen.rect)))
        return;
    moveWindow(window, window.screen.rect, SWP_NOZORDER);
    if (window.style & WS_VISIBLE)
        ShowWindow(window.handle, SW_SHOWNA);
}

void leaveScreen(WindowRecord& window)
{
    if (!isOnDesktop(window))
        return;
    forgetInputOf(window.handle);
    RevokeDragDrop(window.handle);
    DestroyMenu(window.screen.systemMenu);
    if (!isChild(window))
        DestroyMenu(window.menu);
    window.screen.surface.reset();
}

LRESULT defaultScreenProc(WindowRecord& window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_NCCALCSIZE: {
        auto& rect = *reinterpret_cast<RECT*>(lParam);
        rect = inflated(rect, -borderOf(window.style, dpiOf(window)));
        return 0;
    }
    case WM_WINDOWPOSCHANGED:
        if (!(reinterpret_cast<const WINDOWPOS*>(lParam)->flags & SWP_NOSIZE))
            reportSize(window);
        return 0;
    case WM_PAINT:
        if (PAINTSTRUCT paint{}; BeginPaint(window.handle, &paint))
            EndPaint(window.handle, &paint);
        return 0;
    case WM_ERASEBKGND:
        return eraseWithClassBrush(window, reinterpret_cast<HDC>(wParam));
    case WM_SETCURSOR:
        if (HCURSOR cursor = window.windowClass->attributes.hCursor)
            SetCursor(cursor);
        return FALSE;
    case WM_SETICON:
        return reinterpret_cast<LRESULT>(
            std::exchange(window.screen.icons[wParam == ICON_BIG], reinterpret_cast<HICON>(lParam)));
    case WM_MOUSEACTIVATE:
        return window.exStyle & WS_EX_NOACTIVATE ? MA_NOACTIVATE : MA_ACTIVATE;
    case WM_CANCELMODE:
        if (GetCapture() == window.handle)
            ReleaseCapture();
        return 0;
    default:
        return 0;
    }
}

} // namespace windows

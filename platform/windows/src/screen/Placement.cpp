/*
 * Keeps a window's recorded rectangle, show state and stacking in step with its X11 window, and
 * answers the Win32 placement calls from that record. SetWindowPos() and most changes of show
 * state go through moveWindow(), which applies the size limits, places the surface and ends in
 * adoptRect(). That one stores the rectangle and then tells the window, so it also serves alone
 * when the X11 window is already in place. A child's rectangle is relative to its parent's client
 * area, and clientOrigin() adds up the chain of parents to reach the screen.
 */
#include "screen/Screen.h"

#include "Failure.h"

#include <windows/Input.h>

using namespace windows;

namespace {

// While either bit is set, adoptRect() leaves `normalRect` alone, so that it survives for
// restoring.
constexpr DWORD showStates = WS_MINIMIZE | WS_MAXIMIZE;

/// Asks a window that the user could resize for its limits, and passes them on to the window manager.
RECT withinSizeLimits(const WindowRecord& window, const RECT& rect)
{
    MINMAXINFO limits{};
    limits.ptMaxTrackSize = {largestCoordinate, largestCoordinate};
    // Other windows, such as a child without a thick frame, are not asked and keep the wide limits
    // set above.
    if ((window.style & WS_THICKFRAME) || !(window.style & (WS_CHILD | WS_POPUP)))
        window.send(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    // The minimum is applied last, so it wins a conflict: a maximum of 100 with a minimum of 200
    // gives 200.
    const POINT size{std::max(std::min(widthOf(rect), limits.ptMaxTrackSize.x), limits.ptMinTrackSize.x),
                     std::max(std::min(heightOf(rect), limits.ptMaxTrackSize.y), limits.ptMinTrackSize.y)};

    if (window.screen.surface && !window.screen.foreign && !isChild(window)) {
        // X11 sizes leave out the border: an outer width of 300 with a border of 1 is 298 inside.
        const auto inside = [frame = 2 * window.screen.border](POINT outer) {
            return POINT{outer.x - frame, outer.y - frame};
        };
        // A window without a thick frame gets its own size as both limits, which tells the window
        // manager not to resize it.
        const bool sizable = window.style & WS_THICKFRAME;
        window.screen.surface->setSizeLimits(inside(sizable ? limits.ptMinTrackSize : size),
                                             inside(sizable ? limits.ptMaxTrackSize : size));
    }
    return reachableRectAt(rect.left, rect.top, size.x, size.y);
}

RECT maximizedRect(const WindowRecord& window)
{
    const auto parent = isChild(window) ? findAnyWindow(window.parent) : nullptr;
    // A child fills its parent's client area, in that area's coordinates; a top-level window fills
    // the work area of the monitor that shows most of its normal rectangle.
    const RECT area = parent ? clientRectOf(*parent) : monitorOf(window.screen.normalRect).workArea;
    // Without a monitor, or in a parent with no client area, the window keeps its normal
    // rectangle.
    return isEmpty(area) ? window.screen.normalRect : area;
}

/// `state` is one of the show states, or 0 for neither.
void enterShowState(WindowRecord& window, DWORD state)
{
    if ((window.style & showStates) == state)
        return;
    // The style must change before the move, because adoptRect() decides by it whether to
    // overwrite `normalRect`.
    window.style = (window.style & ~showStates) | state;
    // Minimizing keeps the rectangle and does not touch the surface; setVisible() iconifies it
    // afterwards.
    if (state == WS_MINIMIZE)
        adoptRect(window, window.screen.rect, SWP_NOZORDER | SWP_NOMOVE);
    else
        moveWindow(window, state == WS_MAXIMIZE ? maximizedRect(window) : window.screen.normalRect, SWP_NOZORDER);
}

void setVisible(WindowRecord& window, bool visible)
{
    window.style = visible ? window.style | WS_VISIBLE : window.style & ~WS_VISIBLE;
    const Surface* surface = window.screen.surface.get();
    if (!surface)
        return;
    // Hiding unmaps the surface whatever the show state. A minimized window that is to be visible
    // becomes an icon if it is top-level; a child has no icon and is simply unmapped.
    if (!(window.style & WS_MINIMIZE) || !visible)
        surface->setMapped(visible);
    else if (isChild(window))
        surface->setMapped(false);
    else
        surface->iconify();
}

POINT clientOrigin(const WindowRecord& window)
{
    const auto parent = isChild(window) ? findAnyWindow(window.parent) : nullptr;
    // A top-level window at 100,100 with a border of 1 has its client area at 101,101; a
    // borderless child at 10,20 in it then starts at 111,121.
    const POINT base = parent ? clientOrigin(*parent) : POINT{};
    return {base.x + window.screen.rect.left + window.screen.border,
            base.y + window.screen.rect.top + window.screen.border};
}

BOOL shiftByClientOrigin(HWND handle, POINT* point, int direction)
{
    const auto window = findAnyWindow(handle);
    if (!window)
        return FALSE;
    const POINT origin = clientOrigin(*window);
    *point = {point->x + direction * origin.x, point->y + direction * origin.y};
    return TRUE;
}

bool hasStyle(HWND window, DWORD style)
{
    return (static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)) & style) != 0;
}

} // namespace

int windows::borderOf(DWORD style, UINT dpi)
{
    // One pixel for each full 96 DPI, but at least one: 144 DPI gives 1 and 192 gives 2.
    return style & WS_BORDER ? static_cast<int>(std::max(dpi / USER_DEFAULT_SCREEN_DPI, 1U)) : 0;
}

std::uint64_t windows::nextZOrder()
{
    // The first number handed out is 1, above the 0 that a new ScreenState starts with.
    static std::uint64_t last = 0;
    return ++last;
}

void windows::adoptRect(WindowRecord& window, const RECT& rect, UINT flags)
{
    // Stored before any message goes out, so that a handler that asks for the window's place gets
    // the new one.
    window.screen.rect = rect;
    if (!(window.style & showStates))
        window.screen.normalRect = rect;
    if (!(flags & SWP_NOSIZE))
        invalidate(window, clientRectOf(window), true);
    WINDOWPOS position{window.handle, HWND_TOP, rect.left, rect.top, widthOf(rect), heightOf(rect), flags};
    window.send(WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&position));
    followMonitorDpi(window);
}

void windows::moveWindow(WindowRecord& window, RECT rect, UINT flags)
{
    // A pure move skips the limits, so the window is not asked for them again.
    if (!(flags & SWP_NOSIZE))
        rect = withinSizeLimits(window, rect);
    if (!(flags & SWP_NOZORDER))
        window.screen.zOrder = nextZOrder();
    if (const Surface* surface = window.screen.surface.get()) {
        // The surface is placed before adoptRect() tells the window, whose handler may already act
        // on the new size.
        surface->place(rect, window.screen.border);
        if (!(flags & SWP_NOZORDER))
            surface->raise();
    }
    adoptRect(window, rect, flags);
}

BOOL ShowWindow(HWND handle, int command)
{
    const auto window = findAnyWindow(handle);
    if (!window)
        return FALSE;
    // Read before anything changes, since the answer is the earlier visibility and not success.
    const bool wasVisible = window->style & WS_VISIBLE;
    if (command == SW_SHOWMAXIMIZED)
        enterShowState(*window, WS_MAXIMIZE);
    else if (command == SW_MINIMIZE || command == SW_SHOWMINIMIZED)
        enterShowState(*window, WS_MINIMIZE);
    else if (command == SW_RESTORE || command == SW_SHOWNORMAL)
        enterShowState(*window, 0);
    // Comes after the show state, so that the window is mapped with its final rectangle and
    // setVisible() sees the new WS_MINIMIZE bit.
    setVisible(*window, command != SW_HIDE);
    return wasVisible;
}

BOOL IsWindowVisible(HWND window)
{
    // A child counts as visible only if its parents do too, up to the first window that is not a
    // child.
    return hasStyle(window, WS_VISIBLE) && (!hasStyle(window, WS_CHILD) || IsWindowVisible(GetParent(window)));
}

BOOL IsZoomed(HWND window)
{
    return hasStyle(window, WS_MAXIMIZE);
}

BOOL IsIconic(HWND window)
{
    return hasStyle(window, WS_MINIMIZE);
}

BOOL SetWindowPos(HWND handle, HWND insertAfter, int x, int y, int width, int height, UINT flags)
{
    const auto window = findAnyWindow(handle);
    if (!window)
        return FALSE;
    // Only placing at the top is supported; any other position fails before anything has changed.
    if (!(flags & SWP_NOZORDER) && insertAfter != HWND_TOP)
        return failWith(ERROR_NOT_SUPPORTED);

    const RECT old = window->screen.rect;
    // An unchanged size counts as a pure move, which spares the size limits and the repainting.
    if (width == widthOf(old) && height == heightOf(old))
        flags |= SWP_NOSIZE;
    const bool moves = !(flags & SWP_NOMOVE);
    const bool resizes = !(flags & SWP_NOSIZE);
    moveWindow(*window,
               reachableRectAt(moves ? x : old.left, moves ? y : old.top, resizes ? width : widthOf(old),
                               resizes ? height : heightOf(old)),
               flags);
    if (!(flags & SWP_NOACTIVATE) && isChild(*window))
        window->send(WM_CHILDACTIVATE);
    return TRUE;
}

BOOL BringWindowToTop(HWND window)
{
    return SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

BOOL GetWindowPlacement(HWND handle, WINDOWPLACEMENT* placement)
{
    const auto window = findAnyWindow(handle);
    if (!window)
        return FALSE;
    const ScreenState& screen = window->screen;
    const bool maximized = window->style & WS_MAXIMIZE;
    placement->flags = 0;
    // Minimized is tested first, so it wins if both bits are set.
    placement->showCmd = window->style & WS_MINIMIZE ? SW_SHOWMINIMIZED : maximized ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
    placement->ptMinPosition = screen.minimizedPosition;
    placement->ptMaxPosition = maximized ? POINT{screen.rect.left, screen.rect.top} : POINT{-1, -1};
    placement->rcNormalPosition = screen.normalRect;
    return TRUE;
}

BOOL SetWindowPlacement(HWND handle, const WINDOWPLACEMENT* placement)
{
    const auto window = findAnyWindow(handle);
    if (!window)
        return FALSE;
    if (placement->flags & WPF_SETMINPOSITION)
        window->screen.minimizedPosition = placement->ptMinPosition;
    const RECT& rect = placement->rcNormalPosition;
    // A maximized or minimized window stays where it is and takes the new rectangle when it is
    // restored.
    if (window->style & showStates)
        window->screen.normalRect = reachableRectAt(rect.left, rect.top, widthOf(rect), heightOf(rect));
    else
        SetWindowPos(handle, nullptr, rect.left, rect.top, widthOf(rect), heightOf(rect),
                     SWP_NOZORDER | SWP_NOACTIVATE);
    // Comes last, so that restoring or maximizing starts from the normal rectangle just set.
    ShowWindow(handle, static_cast<int>(placement->showCmd));
    return TRUE;
}

BOOL GetWindowRect(HWND handle, RECT* rect)
{
    const auto window = findAnyWindow(handle);
    if (!window)
        return FALSE;
    const ScreenState& screen = window->screen;
    // The origin lies inside the border, so the border is taken off again to reach the outer
    // corner.
    const POINT origin = clientOrigin(*window);
    *rect = rectAt(origin.x - screen.border, origin.y - screen.border, widthOf(screen.rect), heightOf(screen.rect));
    return TRUE;
}

BOOL GetClientRect(HWND handle, RECT* rect)
{
    const auto window = findAnyWindow(handle);
    if (window)
        *rect = clientRectOf(*window);
    return window != nullptr;
}

BOOL ClientToScreen(HWND window, POINT* point)
{
    return shiftByClientOrigin(window, point, 1);
}

BOOL ScreenToClient(HWND window, POINT* point)
{
    return shiftByClientOrigin(window, point, -1);
}

BOOL AdjustWindowRectExForDpi(RECT* rect, DWORD style, BOOL, DWORD, UINT dpi)
{
    *rect = inflated(*rect, borderOf(style, dpi));
    return TRUE;
}

#include "screen/Screen.h"

#include "Failure.h"
#include "Text.h"

#include <tuple>

using namespace windows;

namespace {

HWND containerOf(const WindowRecord& window)
{
    return isChild(window) ? window.parent : nullptr;
}

auto heightInStack(const WindowRecord& window)
{
    return std::tuple((window.exStyle & WS_EX_TOPMOST) != 0, window.screen.zOrder);
}

template <typename Predicate>
HWND firstOwnWindow(Predicate matches)
{
    for (const auto& window : ownWindows()) {
        if (matches(*window))
            return window->handle;
    }
    return nullptr;
}

} // namespace

HWND GetParent(HWND handle)
{
    const auto window = findAnyWindow(handle);
    return window && isOnDesktop(*window) && (window->style & (WS_CHILD | WS_POPUP)) ? window->parent : nullptr;
}

HWND SetParent(HWND handle, HWND parent)
{
    const auto window = findAnyWindow(handle);
    if (!window || (parent && !IsWindow(parent)))
        return nullptr;
    for (auto above = findAnyWindow(parent); above; above = findAnyWindow(above->parent)) {
        if (above == window)
            return failWith<HWND>(ERROR_INVALID_PARAMETER);
    }
    if (window->screen.surface)
        window->screen.surface->reparent(idOf(parent), {window->screen.rect.left, window->screen.rect.top});
    // In X11 being inside another window is what makes a child.
    window->style = parent ? window->style | WS_CHILD : (window->style & ~WS_CHILD) | WS_POPUP;
    HWND previous = std::exchange(window->parent, parent);
    return previous ? previous : GetDesktopWindow();
}

HWND GetAncestor(HWND handle, UINT relation)
{
    if (relation != GA_ROOT)
        return failWith<HWND>(ERROR_INVALID_PARAMETER);
    auto window = findAnyWindow(handle);
    while (window && isChild(*window))
        window = findAnyWindow(window->parent);
    return window ? window->handle : nullptr;
}

HWND GetWindow(HWND handle, UINT relation)
{
    const auto window = findAnyWindow(handle);
    if (!window || relation != GW_HWNDPREV)
        return failWith<HWND>(ERROR_INVALID_PARAMETER);
    WindowPointer nearest;
    for (const auto& other : ownWindows()) {
        const bool above = isOnDesktop(*other) && containerOf(*other) == containerOf(*window) &&
                           heightInStack(*other) > heightInStack(*window);
        if (above && (!nearest || heightInStack(*other) < heightInStack(*nearest)))
            nearest = other;
    }
    return nearest ? nearest->handle : nullptr;
}

HWND GetDesktopWindow()
{
    const auto x = XConnection::get();
    return x ? windowOf(x->root) : nullptr;
}

HWND WindowFromPoint(POINT point)
{
    const auto x = XConnection::get();
    if (!x)
        return nullptr;
    for (xcb_window_t window = x->root;;) {
        const auto reply =
            x->ask(xcb_translate_coordinates, xcb_translate_coordinates_reply, x->root, window, point.x, point.y);
        if (!reply || reply->child == XCB_WINDOW_NONE)
            return windowOf(window);
        window = reply->child;
    }
}

HWND FindWindowW(LPCWSTR className, LPCWSTR title)
{
    return firstOwnWindow([&](const WindowRecord& window) {
        return !isChild(window) && window.parent != HWND_MESSAGE &&
               (!className || equalIgnoringCase(window.windowClass->name, className)) &&
               (!title || equalIgnoringCase(window.title, title));
    });
}

HWND GetDlgItem(HWND parent, int id)
{
    return firstOwnWindow([&](const WindowRecord& window) {
        return isChild(window) && window.parent == parent && reinterpret_cast<INT_PTR>(window.menu) == id;
    });
}

BOOL SetWindowTextW(HWND handle, LPCWSTR title)
{
    const auto window = findAnyWindow(handle);
    if (!window)
        return FALSE;
    window->title = viewOf(title);
    if (window->screen.surface)
        window->screen.surface->setTitle(toUtf8(window->title));
    return TRUE;
}

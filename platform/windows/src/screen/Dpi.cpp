#include <windows/Dpi.h>

#include "Failure.h"
#include "screen/Screen.h"

using namespace windows;

namespace {

thread_local DPI_AWARENESS_CONTEXT threadContext = nullptr;
thread_local DPI_HOSTING_BEHAVIOR threadHosting = DPI_HOSTING_BEHAVIOR_DEFAULT;

DPI_AWARENESS awarenessOf(const WindowRecord& window)
{
    return GetAwarenessFromDpiAwarenessContext(window.screen.dpiContext);
}

void tellChildren(const WindowRecord& parent)
{
    for (const auto& child : ownWindows()) {
        if (!isChild(*child) || child->parent != parent.handle)
            continue;
        if (child->screen.dpiContext == DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2)
            child->send(WM_DPICHANGED_AFTERPARENT);
        tellChildren(*child);
    }
}

} // namespace

UINT windows::dpiOf(const WindowRecord& window)
{
    if (awarenessOf(window) == DPI_AWARENESS_UNAWARE)
        return USER_DEFAULT_SCREEN_DPI;
    const auto top = awarenessOf(window) == DPI_AWARENESS_PER_MONITOR_AWARE
                         ? findAnyWindow(GetAncestor(window.handle, GA_ROOT))
                         : nullptr;
    return top && !top->screen.foreign && isOnDesktop(*top) ? top->screen.monitorDpi : systemDpi();
}

void windows::followMonitorDpi(WindowRecord& window)
{
    if (isChild(window) || window.screen.foreign)
        return;
    const RECT rect = window.screen.rect;
    const auto dpi = static_cast<LONG>(monitorOf(rect).dpi);
    const auto oldDpi = static_cast<LONG>(std::exchange(window.screen.monitorDpi, dpi));
    if (dpi == oldDpi || awarenessOf(window) != DPI_AWARENESS_PER_MONITOR_AWARE)
        return;

    // Scaled about its centre, so that it stays on the monitor that it has just reached.
    const LONG width = (widthOf(rect) * dpi + oldDpi / 2) / oldDpi;
    const LONG height = (heightOf(rect) * dpi + oldDpi / 2) / oldDpi;
    RECT suggested =
        rectAt(rect.left + (widthOf(rect) - width) / 2, rect.top + (heightOf(rect) - height) / 2, width, height);
    window.send(WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    tellChildren(window);
}

DPI_AWARENESS_CONTEXT GetThreadDpiAwarenessContext()
{
    return threadContext ? threadContext : DPI_AWARENESS_CONTEXT_SYSTEM_AWARE;
}

DPI_AWARENESS_CONTEXT SetThreadDpiAwarenessContext(DPI_AWARENESS_CONTEXT context)
{
    if (GetAwarenessFromDpiAwarenessContext(context) == DPI_AWARENESS_INVALID)
        return failWith<DPI_AWARENESS_CONTEXT>(ERROR_INVALID_PARAMETER);
    const auto previous = GetThreadDpiAwarenessContext();
    threadContext = context;
    return previous;
}

DPI_HOSTING_BEHAVIOR GetThreadDpiHostingBehavior()
{
    return threadHosting;
}

DPI_HOSTING_BEHAVIOR SetThreadDpiHostingBehavior(DPI_HOSTING_BEHAVIOR behavior)
{
    return behavior == DPI_HOSTING_BEHAVIOR_INVALID ? behavior : std::exchange(threadHosting, behavior);
}

BOOL AreDpiAwarenessContextsEqual(DPI_AWARENESS_CONTEXT a, DPI_AWARENESS_CONTEXT b)
{
    return a == b && GetAwarenessFromDpiAwarenessContext(a) != DPI_AWARENESS_INVALID;
}

DPI_AWARENESS GetAwarenessFromDpiAwarenessContext(DPI_AWARENESS_CONTEXT context)
{
    if (context == DPI_AWARENESS_CONTEXT_UNAWARE || context == DPI_AWARENESS_CONTEXT_UNAWARE_GDISCALED)
        return DPI_AWARENESS_UNAWARE;
    if (context == DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE || context == DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2)
        return DPI_AWARENESS_PER_MONITOR_AWARE;
    return context == DPI_AWARENESS_CONTEXT_SYSTEM_AWARE ? DPI_AWARENESS_SYSTEM_AWARE : DPI_AWARENESS_INVALID;
}

DPI_AWARENESS_CONTEXT GetWindowDpiAwarenessContext(HWND handle)
{
    const auto window = findAnyWindow(handle);
    return window ? window->screen.dpiContext : nullptr;
}

DPI_HOSTING_BEHAVIOR GetWindowDpiHostingBehavior(HWND handle)
{
    const auto window = findAnyWindow(handle);
    return window ? window->screen.dpiHosting : DPI_HOSTING_BEHAVIOR_INVALID;
}

UINT GetDpiForWindow(HWND handle)
{
    const auto window = findAnyWindow(handle);
    return window ? dpiOf(*window) : 0;
}

UINT GetDpiForSystem()
{
    const bool unaware = GetAwarenessFromDpiAwarenessContext(GetThreadDpiAwarenessContext()) == DPI_AWARENESS_UNAWARE;
    return unaware ? USER_DEFAULT_SCREEN_DPI : systemDpi();
}

BOOL EnableNonClientDpiScaling(HWND window)
{
    return GetAwarenessFromDpiAwarenessContext(GetWindowDpiAwarenessContext(window)) == DPI_AWARENESS_PER_MONITOR_AWARE;
}

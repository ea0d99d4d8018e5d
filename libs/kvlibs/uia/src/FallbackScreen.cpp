#include "FallbackScreen.h"

#include <uia/Scaling.h>
#include <windows/Monitors.h>
#include <windows/Placement.h>

namespace KV::UIA::DETAIL {
namespace {

GP::Rect workAreaOf(const GP::Rect& monitor)
{
    RECT rect{};
    const GP::Rect desktop = GetWindowRect(GetDesktopWindow(), &rect) ? toRect(rect) : monitor;

    if (HWND tray = FindWindowW(u"Shell_TrayWnd", nullptr))
        return GetWindowRect(tray, &rect) ? withoutTrayWindow(desktop, toRect(rect)) : desktop;

    APPBARDATA bar{};
    bar.cbSize = sizeof bar;
    if (SHAppBarMessage(ABM_GETTASKBARPOS, &bar))
        return withoutAppBar(desktop, toRect(bar.rc));

    if (SystemParametersInfoW(SPI_GETWORKAREA, 0, &rect, 0))
        return toRect(rect);
    constexpr int maximizedFrame = 8;
    return {0, 0, GetSystemMetrics(SM_CXMAXIMIZED) - maximizedFrame, GetSystemMetrics(SM_CYMAXIMIZED) - maximizedFrame};
}

} // namespace

Screen fallbackScreen()
{
    const GP::Rect monitor{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    return {.monitor = monitor, .workArea = workAreaOf(monitor), .valid = true};
}

GP::Rect withoutTrayWindow(GP::Rect desktop, const GP::Rect& tray)
{
    if (tray.top < 0 && tray.bottom > desktop.bottom) {
        if (tray.left < desktop.left)
            desktop.left = tray.right;
        else if (tray.right > desktop.right)
            desktop.right = tray.left;
    } else if (tray.left < 0 && tray.right > desktop.right) {
        if (tray.top < desktop.top)
            desktop.top = tray.bottom;
        else if (tray.bottom > desktop.bottom)
            desktop.bottom = tray.top;
    }
    return desktop;
}

GP::Rect withoutAppBar(GP::Rect desktop, const GP::Rect& bar)
{
    const bool inCorner = bar.top == bar.left;
    if (inCorner && bar.height() > bar.width())
        desktop.left = bar.right;
    else if (inCorner && bar.width() > bar.height())
        desktop.top = bar.bottom;
    else if (bar.top > bar.left)
        desktop.bottom = bar.top;
    else
        desktop.right = bar.left;
    return desktop;
}

} // namespace KV::UIA::DETAIL

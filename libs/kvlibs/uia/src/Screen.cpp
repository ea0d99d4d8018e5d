#include <uia/Screen.h>

#include "FallbackScreen.h"

#include <uia/Scaling.h>
#include <windows/Gdi.h>
#include <windows/Monitors.h>

#include <algorithm>
#include <cstdlib>

namespace KV::UIA::DETAIL {
namespace {

struct Desktop {
    std::vector<Screen> screens;
    GP::Rect bounds{0, 0, 1, 1};
    bool stackedVertically = false;
};

bool built = false;

Desktop& cachedDesktop()
{
    static Desktop desktop;
    return desktop;
}

const Desktop& knownDesktop()
{
    if (cachedDesktop().screens.empty())
        refreshScreenList();
    return cachedDesktop();
}

BOOL CALLBACK addMonitor(HMONITOR monitor, HDC, RECT*, LPARAM context)
{
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (!GetMonitorInfoW(monitor, &info))
        return TRUE;
    Desktop& desktop = *reinterpret_cast<Desktop*>(context);
    const GP::Rect rect = toRect(info.rcMonitor);
    desktop.screens.push_back({.monitor = rect, .workArea = toRect(info.rcWork), .valid = true});
    desktop.bounds = {std::min(desktop.bounds.left, rect.left), std::min(desktop.bounds.top, rect.top),
                      std::max(desktop.bounds.right, rect.right), std::max(desktop.bounds.bottom, rect.bottom)};
    return TRUE;
}

bool areStacked(const std::vector<Screen>& screens)
{
    std::int32_t previousCentre = -1;
    for (const Screen& screen : screens) {
        if (screen.monitor.left <= previousCentre && previousCentre <= screen.monitor.right)
            return true;
        previousCentre = screen.monitor.left + screen.monitor.width() / 2;
    }
    return false;
}

/// The edges of a rectangle along the direction in which the monitors are arranged.
struct Axis {
    std::int32_t GP::Rect::*start;
    std::int32_t GP::Rect::*end;
    std::int32_t GP::Point::*coordinate;
};

Axis axisOf(const Desktop& desktop)
{
    return desktop.stackedVertically ? Axis{&GP::Rect::top, &GP::Rect::bottom, &GP::Point::y}
                                     : Axis{&GP::Rect::left, &GP::Rect::right, &GP::Point::x};
}

/// How far `value` must move to lie between the two; the lower bound wins.
std::int64_t distanceInto(std::int64_t value, std::int64_t lowest, std::int64_t highest)
{
    return value < lowest ? lowest - value : std::min<std::int64_t>(highest - value, 0);
}

} // namespace

const std::vector<Screen>& screenList()
{
    return cachedDesktop().screens;
}

void refreshScreenList()
{
    Desktop desktop;
    HDC screenContext = GetDC(nullptr);
    EnumDisplayMonitors(screenContext, nullptr, addMonitor, reinterpret_cast<LPARAM>(&desktop));
    ReleaseDC(nullptr, screenContext);

    if (desktop.screens.empty()) {
        desktop.screens.push_back(fallbackScreen());
        desktop.bounds = desktop.screens.front().monitor;
    } else {
        desktop.stackedVertically = areStacked(desktop.screens);
        const auto start = axisOf(desktop).start;
        std::stable_sort(desktop.screens.begin(), desktop.screens.end(),
                         [start](const Screen& a, const Screen& b) { return a.monitor.*start < b.monitor.*start; });
    }
    cachedDesktop() = std::move(desktop);
}

void buildScreenList()
{
    if (!built)
        refreshScreenList();
    built = true;
}

void dropScreenList()
{
    if (built)
        cachedDesktop() = {};
    built = false;
}

bool isScreenListBuilt()
{
    return built;
}

GP::Rect desktopBounds()
{
    return knownDesktop().bounds;
}

Screen screenAt(GP::Point point)
{
    for (const Screen& screen : knownDesktop().screens) {
        if (screen.monitor.contains(point))
            return screen;
    }
    return {};
}

Screen nearestScreen(GP::Point point)
{
    if (const Screen under = screenAt(point); under.valid)
        return under;

    const Desktop& desktop = knownDesktop();
    const Axis axis = axisOf(desktop);
    const std::int32_t at = point.*axis.coordinate;
    for (const Screen& screen : desktop.screens) {
        if (screen.monitor.*axis.start <= at && at <= screen.monitor.*axis.end)
            return screen;
    }
    const Screen& first = desktop.screens.front();
    const Screen& last = desktop.screens.back();
    return at < first.workArea.*axis.start || at <= last.workArea.*axis.end ? first : last;
}

GP::Point keepOnScreen(GP::Point position, std::int32_t width)
{
    constexpr std::int64_t visibleWidth = 250;
    constexpr std::int64_t visibleHeight = 50;
    std::int64_t bestX = INT64_MAX;
    std::int64_t bestY = INT64_MAX;
    for (const Screen& screen : knownDesktop().screens) {
        const GP::Rect& area = screen.workArea;
        const auto dx = distanceInto(position.x, area.left + visibleWidth - width, area.right - visibleWidth);
        const auto dy = distanceInto(position.y, area.top, area.bottom - visibleHeight);
        if (std::abs(dx) <= std::abs(bestX) && std::abs(dy) <= std::abs(bestY)) {
            bestX = dx;
            bestY = dy;
        }
    }
    return {static_cast<std::int32_t>(position.x + bestX), static_cast<std::int32_t>(position.y + bestY)};
}

} // namespace KV::UIA::DETAIL

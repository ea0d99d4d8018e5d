/*
 * Answers Win32 questions about monitors, work areas, DPI and system metrics from what the X
 * server reports, or from a simulated list while one is set. The answers about monitors start from
 * currentMonitors(), which builds its list anew on each call. The order of that list carries
 * meaning: the first entry is the primary monitor, and the position gives the handle. A new
 * simulated list is stored first and then announced to the top-level windows.
 */
#include <windows/Monitors.h>

#include "Failure.h"
#include "Immortal.h"
#include "screen/Screen.h"

#include <xcb/randr.h>

#include <array>
#include <cstring>

using namespace windows;

namespace {

// Unset means that the X server is asked. A list that is set but empty is still a simulation, of a
// desktop without monitors.
struct Simulation {
    std::optional<std::vector<Monitor>> monitors;
};

/// What the window manager leaves of the whole desktop; empty when it does not say.
RECT desktopWorkArea(XConnection& x)
{
    const std::string bytes = x.property(x.root, "_NET_WORKAREA");
    std::array<LONG, 4> values{};
    if (bytes.size() >= sizeof values)
        std::memcpy(values.data(), bytes.data(), sizeof values);
    // A missing or short property leaves zeros, and so an empty rectangle, which currentMonitors()
    // takes as no restriction.
    return reachableRectAt(values[0], values[1], values[2], values[3]);
}

std::vector<RECT> monitorAreas(const XConnection& x)
{
    std::vector<RECT> areas;
    const auto reply = x.hasRandr ? x.ask(xcb_randr_get_monitors, xcb_randr_get_monitors_reply, x.root, true) : nullptr;
    if (reply) {
        for (auto at = xcb_randr_get_monitors_monitors_iterator(reply.get()); at.rem > 0;
             xcb_randr_monitor_info_next(&at)) {
            // The primary monitor goes to the front and the others keep their order: B, A
            // (primary), C becomes A, B, C.
            areas.insert(at.data->primary ? areas.begin() : areas.end(),
                         rectAt(at.data->x, at.data->y, at.data->width, at.data->height));
        }
    }
    // Without RandR, or when it names no monitor, the whole X screen counts as one.
    if (areas.empty())
        areas.push_back(rectAt(0, 0, x.screen->width_in_pixels, x.screen->height_in_pixels));
    return areas;
}

Monitor primaryMonitor()
{
    // An empty rectangle overlaps no monitor, so all tie at 0 and the first one, the primary,
    // wins.
    return monitorOf({});
}

RECT virtualScreen()
{
    // enclosing() skips empty rectangles, so this start value does not pull the origin into the
    // result.
    RECT all{};
    for (const Monitor& monitor : currentMonitors())
        all = enclosing(all, monitor.area);
    return all;
}

} // namespace

std::vector<Monitor> windows::currentMonitors()
{
    if (const auto& simulated = immortal<Simulation>().monitors)
        return *simulated;
    std::vector<Monitor> monitors;
    if (const auto x = XConnection::get()) {
        const RECT usable = desktopWorkArea(*x);
        for (const RECT& area : monitorAreas(*x)) {
            // The property covers the whole desktop, so each monitor takes its share:
            // 0,0–1920,1080 within a usable 0,0–3840,1040 gives 0,0–1920,1040. A monitor without
            // any share counts as wholly usable.
            const RECT workArea = intersection(area, usable);
            monitors.push_back({area, isEmpty(workArea) ? area : workArea, x->dpi});
        }
    }
    return monitors;
}

Monitor windows::monitorOf(const RECT& rect)
{
    const std::vector<Monitor> monitors = currentMonitors();
    // The area is computed in 64 bits because the product of two LONG values can overflow. On a
    // tie the earlier monitor wins.
    const auto best = std::ranges::max_element(monitors, {}, [&](const Monitor& monitor) {
        const RECT shown = intersection(monitor.area, rect);
        return std::int64_t{widthOf(shown)} * heightOf(shown);
    });
    return best != monitors.end() ? *best : Monitor{};
}

UINT windows::systemDpi()
{
    if (immortal<Simulation>().monitors)
        return primaryMonitor().dpi;
    const auto x = XConnection::get();
    return x ? x->dpi : USER_DEFAULT_SCREEN_DPI;
}

void windows::announceDisplayChange()
{
    constexpr WPARAM bitsPerPixel = 32;
    const RECT primary = primaryMonitor().area;
    for (const auto& window : ownWindows()) {
        if (!isOnDesktop(*window) || isChild(*window))
            continue;
        window->send(WM_DISPLAYCHANGE, bitsPerPixel, MAKELPARAM(widthOf(primary), heightOf(primary)));
        // The window has not moved, but the monitor under it may now have another DPI.
        followMonitorDpi(*window);
    }
}

SimulatedMonitors::SimulatedMonitors(std::vector<Monitor> monitors)
{
    change(std::move(monitors));
}

SimulatedMonitors::~SimulatedMonitors()
{
    // Goes back to the X server's monitors without announcing it to the windows.
    immortal<Simulation>().monitors.reset();
}

void SimulatedMonitors::change(std::vector<Monitor> monitors)
{
    // Must come before the announcement, which reads the new list through primaryMonitor().
    immortal<Simulation>().monitors = std::move(monitors);
    announceDisplayChange();
}

// A monitor's handle is its place in the list, counted from 1.

BOOL EnumDisplayMonitors(HDC context, const RECT* clip, MONITORENUMPROC procedure, LPARAM data)
{
    UINT_PTR number = 0;
    for (Monitor monitor : currentMonitors()) {
        // Counted before the clip test, so that a skipped monitor still uses up its number and
        // handles agree with GetMonitorInfoW().
        const auto handle = reinterpret_cast<HMONITOR>(++number);
        if ((!clip || !isEmpty(intersection(*clip, monitor.area))) && !procedure(handle, context, &monitor.area, data))
            return FALSE;
    }
    return TRUE;
}

BOOL GetMonitorInfoW(HMONITOR monitor, MONITORINFO* info)
{
    const std::vector<Monitor> monitors = currentMonitors();
    // A null handle wraps round to the largest value, so the one range check below rejects it too.
    const auto index = reinterpret_cast<UINT_PTR>(monitor) - 1;
    if (index >= monitors.size())
        return failWith(ERROR_INVALID_HANDLE);
    info->rcMonitor = monitors[index].area;
    info->rcWork = monitors[index].workArea;
    info->dwFlags = index == 0 ? MONITORINFOF_PRIMARY : 0;
    return TRUE;
}

int GetSystemMetrics(int index)
{
    return GetSystemMetricsForDpi(index, GetDpiForSystem());
}

int GetSystemMetricsForDpi(int index, UINT dpi)
{
    constexpr UINT smallIconSize = 16;
    switch (index) {
    case SM_CXSCREEN:
        return widthOf(primaryMonitor().area);
    case SM_CYSCREEN:
        return heightOf(primaryMonitor().area);
    case SM_CXMAXIMIZED:
        return widthOf(primaryMonitor().workArea);
    case SM_CYMAXIMIZED:
        return heightOf(primaryMonitor().workArea);
    case SM_XVIRTUALSCREEN:
        return virtualScreen().left;
    case SM_YVIRTUALSCREEN:
        return virtualScreen().top;
    case SM_CXVIRTUALSCREEN:
        return widthOf(virtualScreen());
    case SM_CYVIRTUALSCREEN:
        return heightOf(virtualScreen());
    case SM_CXSMICON:
    case SM_CYSMICON:
        // Multiplies before dividing to keep the fraction: 16 at 120 DPI gives 1920 / 96 = 20. The
        // other metrics are plain pixels and ignore `dpi`.
        return static_cast<int>(smallIconSize * dpi / USER_DEFAULT_SCREEN_DPI);
    default:
        return 0;
    }
}

BOOL SystemParametersInfoW(UINT action, UINT, void* value, UINT)
{
    if (action == SPI_GETWORKAREA) {
        *static_cast<RECT*>(value) = primaryMonitor().workArea;
        return TRUE;
    }
    if (action == SPI_GETMOUSESPEED) {
        // The middle of the scale, at which motion is taken as it comes: the X server has applied the user's setting.
        constexpr int unchangedSpeed = 10;
        *static_cast<int*>(value) = unchangedSpeed;
        return TRUE;
    }
    return failWith(ERROR_INVALID_PARAMETER);
}

UINT_PTR SHAppBarMessage(DWORD message, APPBARDATA* data)
{
    const Monitor monitor = primaryMonitor();
    const RECT& all = monitor.area;
    const RECT& work = monitor.workArea;
    // The taskbar is taken to be the first non-empty strip between the monitor's edge and its work
    // area, tried at the bottom, top, left and right. An area of 1920x1080 with work down to 1040
    // gives 0,1040–1920,1080.
    for (const RECT& strip : {RECT{all.left, work.bottom, all.right, all.bottom},
                              {all.left, all.top, all.right, work.top},
                              {all.left, all.top, work.left, all.bottom},
                              {work.right, all.top, all.right, all.bottom}}) {
        if (message == ABM_GETTASKBARPOS && !isEmpty(strip)) {
            data->rc = strip;
            return TRUE;
        }
    }
    return FALSE;
}

/*
 * Checks screen lookup and window placement on simulated monitors, and the DPI awareness chosen
 * for a window under a given host. The screen tests arrange monitors, call refreshScreenList and
 * only then query. The other two walk tables of cases, and the DPI one creates a real host window
 * for each row.
 */
#include "../src/FallbackScreen.h"

#include <uia/DpiAwareness.h>
#include <windows/Placement.h>
#include <windows/SimulatedMonitors.h>

#include <gtest/gtest.h>

using namespace KV::UIA;
using namespace KV::UIA::DETAIL;
using KV::GP::Point;
using KV::GP::Rect;

namespace {

constexpr windows::Monitor primary{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}};
constexpr windows::Monitor toTheRight{{1920, 0, 2920, 800}, {1920, 0, 2920, 800}};
constexpr windows::Monitor above{{0, -900, 1600, 0}, {0, -900, 1600, 0}};

TEST(Screens, TheNearestIsFoundAlongTheDirectionOfTheArrangement)
{
    windows::SimulatedMonitors monitors({toTheRight, primary});
    refreshScreenList();
    EXPECT_EQ(desktopBounds(), (Rect{0, 0, 2920, 1080}));
    EXPECT_FALSE(screenAt({2000, 800}).valid);
    // The point is 80 past the primary's right edge but 100 below the right screen. The right
    // screen still wins, as the two lie side by side and x decides.
    EXPECT_EQ(nearestScreen({2000, 900}).monitor.left, 1920);
    EXPECT_EQ(nearestScreen({-50, 5000}).monitor.left, 0);
    EXPECT_EQ(nearestScreen({9000, 0}).monitor.left, 1920);

    monitors.change({primary, above});
    refreshScreenList();
    EXPECT_EQ(screenList().front().monitor.top, -900);
    // In a stack y decides: -100 falls in the upper screen, though x is 200 past its right edge.
    EXPECT_EQ(nearestScreen({1800, -100}).monitor.top, -900);
    EXPECT_EQ(nearestScreen({100, 5000}).monitor.top, 0);
}

TEST(Screens, AWindowKeepsItsTopEdgeWithinReach)
{
    const windows::SimulatedMonitors monitors({primary, toTheRight});
    refreshScreenList();
    // With a width of 600, 250 pixels stay in reach on either side: -350 + 600 = 250 and 2920 -
    // 2670 = 250. The lowest top edge, 990, is 50 above the end of the work area at 1040.
    const std::pair<Point, Point> cases[] = {
        {{100, 100}, {100, 100}},   {{2000, 100}, {2000, 100}}, {{-5000, 100}, {-350, 100}},
        {{9000, 100}, {2670, 100}}, {{100, 1020}, {100, 990}},  {{INT32_MIN, INT32_MIN}, {-350, 0}},
    };
    for (const auto& [asked, given] : cases)
        EXPECT_EQ(keepOnScreen(asked, 600), given) << asked.x << ", " << asked.y;
}

TEST(Screens, TheFallbackLeavesOutTheTaskBarOnAnySide)
{
    struct Case {
        Rect tray;
        Rect bar;
        Rect workArea;
    };
    // Each tray rectangle hangs 2 pixels over the screen edges it touches, while the bar stops at
    // them. Both must leave the same work area.
    const Case cases[] = {
        {{-2, -2, 40, 602}, {0, 0, 40, 600}, {40, 0, 800, 600}},
        {{760, -2, 802, 602}, {760, 0, 800, 600}, {0, 0, 760, 600}},
        {{-2, -2, 802, 30}, {0, 0, 800, 30}, {0, 30, 800, 600}},
        {{-2, 570, 802, 602}, {0, 570, 800, 600}, {0, 0, 800, 570}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(withoutTrayWindow({0, 0, 800, 600}, c.tray), c.workArea);
        EXPECT_EQ(withoutAppBar({0, 0, 800, 600}, c.bar), c.workArea);
    }
}

TEST(DpiAwareness, AChildDiffersFromItsHostOnlyUnderMixedHosting)
{
    const auto unaware = DPI_AWARENESS_CONTEXT_UNAWARE;
    const auto system = DPI_AWARENESS_CONTEXT_SYSTEM_AWARE;
    const auto perMonitor = DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE;
    const auto latest = DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2;
    struct Case {
        DPI_AWARENESS_CONTEXT host;
        bool mixed, hiDpi, fromOwner;
        DWORD style;
        DPI_AWARENESS_CONTEXT chosen;
    };
    // A child takes its host's context unless hosting is mixed. A popup goes by hiDpi, unless
    // fromOwner makes it follow the host.
    const Case cases[] = {
        {unaware, false, true, false, WS_CHILD, unaware},     {perMonitor, false, false, false, WS_CHILD, perMonitor},
        {perMonitor, true, true, false, WS_CHILD, latest},    {perMonitor, true, false, false, WS_CHILD, unaware},
        {system, true, true, false, WS_CHILD, system},        {unaware, false, true, false, WS_POPUP, latest},
        {perMonitor, false, false, false, WS_POPUP, unaware}, {system, true, false, true, WS_POPUP, system},
    };
    WNDCLASSW description{};
    description.lpfnWndProc = DefWindowProcW;
    description.lpszClassName = u"Host";
    RegisterClassW(&description);
    for (const Case& c : cases) {
        // A window gets its DPI context from the thread that creates it, so both scopes must be
        // open before the host is made.
        const ScopedDpiContext context(c.host);
        const ScopedDpiHosting hosting(c.mixed ? DPI_HOSTING_BEHAVIOR_MIXED : DPI_HOSTING_BEHAVIOR_DEFAULT);
        HWND host = CreateWindowExW(0, u"Host", nullptr, WS_POPUP, 0, 0, 9, 9, nullptr, nullptr, nullptr, nullptr);
        EXPECT_EQ(chooseDpiAwarenessContext(c.hiDpi, c.fromOwner, host, c.style), c.chosen) << &c - cases;
        DestroyWindow(host);
    }
    EXPECT_EQ(GetThreadDpiHostingBehavior(), DPI_HOSTING_BEHAVIOR_DEFAULT);
}

} // namespace

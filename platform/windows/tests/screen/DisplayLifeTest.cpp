/*
 * Checks what the windowing layer takes from a display at its start and what it does at its end:
 * the system DPI read from the root window's resources, and the windows and cursor calls once the
 * server has gone.
 */
#include <support/Desk.h>
#include <support/ScopedVariable.h>
#include <support/VirtualDisplay.h>

#include <windows/Cursor.h>
#include <windows/Dpi.h>
#include <windows/Placement.h>

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <optional>

using namespace support;

namespace {

/// Each test has a server that the layer has not yet seen.
struct DisplayLife : testing::Test {
    // Members are destroyed in reverse order, so this one outlasts the display.
    ScopedVariable usualDisplay{"DISPLAY", ""};
    std::optional<VirtualDisplay> display{std::in_place};
};

TEST_F(DisplayLife, TheSystemDpiIsTheDesktopsFontDpi)
{
    Desk desk;
    const std::string_view resources = "Xft.antialias:\t1\nXft.dpi:\t144\n";
    xcb_change_property(desk.connection, XCB_PROP_MODE_REPLACE, desk.root, XCB_ATOM_RESOURCE_MANAGER, XCB_ATOM_STRING,
                        8, resources.size(), resources.data());
    // The property travels over another connection than the layer's, so it must have reached the
    // server before the DPI is asked for.
    desk.synchronise();
    EXPECT_EQ(GetDpiForSystem(), 144U);
    const auto before = SetThreadDpiAwarenessContext(DPI_AWARENESS_CONTEXT_UNAWARE);
    EXPECT_EQ(GetDpiForSystem(), 96U);
    SetThreadDpiAwarenessContext(before);
}

TEST_F(DisplayLife, WindowsAreDestroyedWhenTheServerGoes)
{
    WNDCLASSW description{};
    description.lpfnWndProc = DefWindowProcW;
    description.lpszClassName = u"Plain";
    RegisterClassW(&description);
    HWND window = CreateWindowExW(0, u"Plain", nullptr, WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    runPendingMessages();
    // Ends the server while the window still exists; its loss shows only as the message loop runs,
    // hence the wait.
    display.reset();
    EXPECT_TRUE(runUntil([&] { return !IsWindow(window); }));
    POINT at{};
    EXPECT_FALSE(GetCursorPos(&at));
}

} // namespace

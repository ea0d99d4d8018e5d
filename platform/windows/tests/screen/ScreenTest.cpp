/*
 * Runs the layer's windows beside those of another X11 client and checks that handles, geometry,
 * focus, keys, pointer and work area agree between them. The tests act through `desk` or xdotool,
 * then run the message loop until the effect shows in `received` or in a query. Requests sent
 * directly over the desk's connection need synchronise() before the layer can be expected to see
 * them.
 */
#include <support/RecordingTest.h>

#include <windows/Cursor.h>
#include <windows/Dpi.h>
#include <windows/Input.h>
#include <windows/Monitors.h>
#include <windows/Placement.h>

#include <gmock/gmock.h>
#include <xcb/xcb.h>

#include <array>

using namespace support;
using testing::ElementsAre;

namespace {

std::array<LONG, 4> screenRectOf(HWND window)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    return {rect.left, rect.top, rect.right, rect.bottom};
}

struct Screen : RecordingTest {
    static bool receives(UINT message, WPARAM wParam)
    {
        // Searches everything recorded since SetUp, for whichever window, so a message that came
        // before the call also counts.
        return runUntil([&] {
            return std::ranges::any_of(received,
                                       [&](const MSG& m) { return m.message == message && m.wParam == wParam; });
        });
    }

    xcb_window_t ownId() const { return static_cast<xcb_window_t>(reinterpret_cast<UINT_PTR>(own)); }

    xcb_atom_t atom(std::string_view name) const
    {
        // The 0 lets the server create the atom if nobody has named it yet, so a reply carries a
        // usable atom.
        auto* reply = xcb_intern_atom_reply(desk.connection,
                                            xcb_intern_atom(desk.connection, 0, name.size(), name.data()), nullptr);
        const xcb_atom_t result = reply->atom;
        std::free(reply);
        return result;
    }
};

TEST_F(Screen, AnotherProgramsWindowIsAHandleUntilItIsDestroyed)
{
    HWND top = desk.makeWindow({100, 50, 500, 350});
    HWND inner = desk.makeWindow({10, 20, 110, 70}, top);
    // The inner position is relative to its parent: 100 + 10 = 110 and 50 + 20 = 70, then 100 by
    // 50 in size gives 210 and 120.
    EXPECT_THAT(screenRectOf(inner), ElementsAre(110, 70, 210, 120));
    EXPECT_TRUE(IsWindowVisible(inner));
    EXPECT_EQ(GetAncestor(inner, GA_ROOT), top);
    EXPECT_EQ(WindowFromPoint({120, 80}), inner);
    EXPECT_EQ(GetDpiForWindow(inner), 96U);

    SetWindowLongPtrW(inner, GWL_EXSTYLE, WS_EX_CONTROLPARENT);
    EXPECT_EQ(GetWindowLongPtrW(inner, GWL_EXSTYLE), WS_EX_CONTROLPARENT);
    SetFocus(inner);
    EXPECT_EQ(GetFocus(), inner);
    // Focus may lie in a child, but the foreground window is its top-level ancestor.
    EXPECT_EQ(GetForegroundWindow(), top);
    EXPECT_FALSE(DestroyWindow(inner));

    // The server destroys the children with their parent, so the inner handle must end too, though
    // only the top window was named.
    desk.destroyWindow(top);
    EXPECT_FALSE(IsWindow(inner));
    EXPECT_EQ(GetWindowDpiAwarenessContext(inner), nullptr);
    EXPECT_EQ(CreateWindowExW(0, u"Recorder", nullptr, WS_CHILD, 0, 0, 1, 1, top, nullptr, nullptr, nullptr), nullptr);
}

/// The server would end another's window with ours, under the hands of a toolkit that still draws into it: it lives on,
/// hidden and on its own, for its maker to destroy.
TEST_F(Screen, AnotherProgramsWindowInsideOneThatIsDestroyedLivesOnHiddenAndOnItsOwn)
{
    // Here the parent belongs to the layer and the child to the other connection, so destroying
    // the parent crosses the two owners.
    HWND inner = desk.makeWindow({10, 20, 110, 70}, own);
    ASSERT_EQ(GetAncestor(inner, GA_ROOT), own);
    DestroyWindow(own);
    ASSERT_TRUE(IsWindow(inner));
    EXPECT_EQ(GetAncestor(inner, GA_ROOT), inner);
    EXPECT_FALSE(IsWindowVisible(inner));
    desk.destroyWindow(inner);
    EXPECT_FALSE(IsWindow(inner));
}

TEST_F(Screen, AWindowFollowsWhatTheWindowManagerDoesToIt)
{
    // In the order of the mask bits: x, y, width, height. The edges expected below are 30 + 500 =
    // 530 and 40 + 400 = 440.
    const std::uint32_t geometry[] = {30, 40, 500, 400};
    xcb_configure_window(desk.connection, ownId(),
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                         geometry);
    desk.synchronise();
    EXPECT_TRUE(runUntil([&] { return screenRectOf(own) == std::array{30, 40, 530, 440}; }));
    // One of the recorded messages must also have carried the new size, packed as width and
    // height.
    EXPECT_THAT(received, testing::Contains(testing::Field(&MSG::lParam, MAKELPARAM(500, 400))));

    // A window manager asks for a close with a WM_PROTOCOLS message in 32-bit units whose first
    // value names WM_DELETE_WINDOW. The window goes because `record` passes on to DefWindowProcW,
    // which destroys it on WM_CLOSE.
    xcb_client_message_event_t close{XCB_CLIENT_MESSAGE, 32, 0, ownId(), atom("WM_PROTOCOLS"), {}};
    close.data.data32[0] = atom("WM_DELETE_WINDOW");
    xcb_send_event(desk.connection, 0, ownId(), 0, reinterpret_cast<const char*>(&close));
    desk.synchronise();
    EXPECT_TRUE(runUntil([&] { return !IsWindow(own); }));
}

TEST_F(Screen, AKeyThatAnEmbeddedWindowDoesNotWantReachesItsParent)
{
    constexpr std::uint32_t keyCodeOfB = 56;
    // The focus lies in the other program's window, so the key can reach `own` only by being
    // forwarded.
    SetFocus(desk.makeWindow({0, 0, 50, 50}, own));
    EXPECT_TRUE(windows::forwardKey(own, true, keyCodeOfB, XCB_MOD_MASK_SHIFT));
    EXPECT_TRUE(receives(WM_KEYDOWN, 'B'));
    // The virtual key is 'B' with or without Shift; the capital character shows that the modifier
    // mask was applied as well.
    EXPECT_TRUE(receives(WM_CHAR, 'B'));
}

TEST_F(Screen, AHeldKeyRepeatsWithoutReleases)
{
    SetFocus(own);
    xdotool("keydown x");
    // Hides the fixture's `count` and counts the message for all windows together.
    const auto count = [](UINT message) { return std::ranges::count(received, message, &MSG::message); };
    EXPECT_TRUE(runUntil([&] { return count(WM_KEYDOWN) >= 2; }));
    // X11 by default reports auto-repeat as pairs of release and press; the releases must not come
    // through while the key is held.
    EXPECT_EQ(count(WM_KEYUP), 0);
    EXPECT_LT(GetAsyncKeyState('X'), 0);
    EXPECT_TRUE(HIWORD(received.back().lParam) & KF_REPEAT);
    xdotool("keyup x");
    EXPECT_TRUE(receives(WM_KEYUP, 'X'));
}

TEST_F(Screen, AKeypadKeyIsReleasedAsWhatItWasPressedAsThoughNumLockChangedMeanwhile)
{
    SetFocus(own);
    xdotool("keydown KP_Home");
    EXPECT_TRUE(receives(WM_KEYDOWN, VK_HOME));
    // Num Lock is switched while the key is down, so the release would by itself mean the digit 7.
    // The second Num_Lock puts the state back for later tests.
    xdotool("key Num_Lock keyup KP_Home key Num_Lock");
    EXPECT_TRUE(receives(WM_KEYUP, VK_HOME));
    EXPECT_GE(GetAsyncKeyState(VK_HOME), 0);
    // Neither meaning of the key may stay down: not Home, and not keypad 7.
    EXPECT_GE(GetAsyncKeyState(VK_NUMPAD0 + 7), 0);
}

TEST_F(Screen, ThePointerMovesAndItsHidingIsCounted)
{
    POINT at{};
    ASSERT_TRUE(SetCursorPos(1234, 567) && GetCursorPos(&at));
    EXPECT_THAT((std::array{at.x, at.y}), ElementsAre(1234, 567));
    // Braced initialisers are evaluated from left to right, so the count runs from 0 through -1,
    // -2 and -1 back to 0 and leaves the cursor shown.
    EXPECT_THAT((std::array{ShowCursor(FALSE), ShowCursor(FALSE), ShowCursor(TRUE), ShowCursor(TRUE)}),
                ElementsAre(-1, -2, -1, 0));
}

TEST_F(Screen, TheWorkAreaIsWhatTheWindowManagerLeaves)
{
    // Position and size of the area: of 1440 rows the lower 40 are kept back, so the taskbar
    // begins at 1400.
    const std::uint32_t area[] = {0, 0, 2560, 1400};
    xcb_change_property(desk.connection, XCB_PROP_MODE_REPLACE, desk.root, atom("_NET_WORKAREA"), XCB_ATOM_CARDINAL, 32,
                        4, area);
    desk.synchronise();
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 1440);
    APPBARDATA bar{};
    ASSERT_TRUE(SHAppBarMessage(ABM_GETTASKBARPOS, &bar));
    EXPECT_EQ(bar.rc.top, 1400);

    ShowWindow(own, SW_SHOWMAXIMIZED);
    runPendingMessages();
    EXPECT_THAT(screenRectOf(own), ElementsAre(0, 0, 2560, 1400));
    ShowWindow(own, SW_RESTORE);
    runPendingMessages();
    // Restoring brings back the rectangle from SetUp: 700 + 300 = 1000 and 100 + 200 = 300.
    EXPECT_THAT(screenRectOf(own), ElementsAre(700, 100, 1000, 300));
}

} // namespace

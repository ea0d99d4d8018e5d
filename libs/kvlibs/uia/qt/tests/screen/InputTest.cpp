/*
 * Sends keys, clicks and wheel turns through the display and compares the events that reach the
 * window with expected values. The fixture's window collects keys, clicks and drags into vectors
 * from the moment it is open. Input arrives asynchronously, so tests wait with receives() or
 * runUntil() before they compare. Mouse positions are relative to the client area, which starts at
 * screen 100,200 unless a test reopens the window with a border.
 */
#include "OnScreen.h"

#include <uia/CursorTable.h>
#include <uia/Keyboard.h>
#include <windows/Cursor.h>
#include <windows/Input.h>

#include <cstdlib>

using namespace KV::UIA;
using namespace support;
using testing::Contains;
using testing::ElementsAre;
using Mouse = MouseEventData;

namespace {

struct Input : OnScreen {
    Input()
    {
        window.open({100, 200, 500, 500});
        window.collect(Event::KeyDown, keys);
        window.collect(Event::MouseButton, clicks);
        window.collect(Event::MouseDragged, drags);
    }

    bool dragsTo(int x, int y)
    {
        // Only the newest drag counts, because moves on the way may be reported before the wanted
        // position is reached.
        return runUntil([&] { return !drags.empty() && drags.back() == Mouse{x, y}; });
    }

    std::vector<KeyEventData> keys;
    std::vector<Mouse> clicks;
    std::vector<Mouse> drags;
};

TEST_F(Input, KeysArriveWithTheirModifiersAndThenTheirCharacters)
{
    std::vector<std::string> typed;
    window.collect(Event::Character, typed);
    window.setFocus();
    // Set beforehand so that the last check means something: handling the keys in the window has
    // to clear the mark.
    InputRoute::markDeliveredToQt();
    xdotool("key shift+a ctrl+b alt+c KP_Enter Left 7");
    ASSERT_TRUE(window.receives(Event::Character, 2));
    // The modifier keys send KeyDown events of their own, so the list is checked as a subset.
    EXPECT_THAT(keys, testing::IsSupersetOf({KeyEventData{0x10000041, 0x41, true},
                                             {0x20000042, 0x42, true},
                                             {0x40000043, 0x43, true},
                                             {0x800005, -1, true},
                                             {16, 16, true}}));
    // Only Shift+A and 7 produce characters; the Ctrl and Alt combinations, the keypad's Enter and
    // the arrow do not.
    EXPECT_THAT(typed, ElementsAre("A", "7"));
    // Shift, Ctrl and Alt each change once when pressed and once when released, which makes six.
    EXPECT_EQ(window.count(Event::ModifiersChanged), 6);
    EXPECT_EQ(layer.app().count(Event::KeyDown), window.count(Event::KeyDown)) << "unhandled keys go on";
    EXPECT_FALSE(InputRoute::wasDeliveredToQt());
}

TEST_F(Input, AnotherLayoutRefreshesTheKeyTablesAndTypesWhatItTypes)
{
    std::vector<std::string> typed;
    std::vector<std::string> dead;
    window.collect(Event::Character, typed);
    window.collect(Event::DeadCharacter, dead);
    const auto codeAt = [](UINT scanCode) {
        std::int32_t id = 0;
        return DETAIL::translateKey(MapVirtualKeyW(scanCode, MAPVK_VSC_TO_VK), MAKELPARAM(1, scanCode), &id, false);
    };
    constexpr UINT rightOfL = 0x27;
    ASSERT_EQ(codeAt(rightOfL), ';');
    ASSERT_EQ(std::system("setxkbmap de"), 0);
    // The layout change arrives as a message, so the lookup is repeated until the tables have been
    // refreshed.
    EXPECT_TRUE(runUntil([&] { return codeAt(rightOfL) == u'Ö'; })) << "WM_INPUTLANGCHANGE refreshes the tables";

    window.setFocus();
    xdotool("key y odiaeresis dead_circumflex a");
    ASSERT_TRUE(window.receives(Event::Character, 3));
    // On the German layout Y sits where the US layout has Z, so the code is Y while the id stays
    // Z.
    EXPECT_THAT(keys, Contains(KeyEventData{'Y', 'Z', true})) << "the key keeps the id of its place";
    EXPECT_THAT(typed, ElementsAre("y", "ö", "â"));
    // The dead circumflex is reported separately and then joins the next key, so four key presses
    // give three characters.
    EXPECT_THAT(dead, ElementsAre("^"));
}

TEST_F(Input, InAnAaxHostAltCountsWithoutItsMessageAndTheWindowsKeyOnlyBesideAnother)
{
    window.setFocus();
    xdotool("keydown super");
    ASSERT_TRUE(window.receives(Event::KeyDown));
    EXPECT_EQ(getKeyModifiers(), 0U);
    xdotool("keydown alt");
    // Alt is queried straight after the press, without waiting for a message. The Windows key,
    // which gave 0 alone, now counts as well.
    EXPECT_EQ(getKeyModifiers(), Modifier::Alt | Modifier::WindowsKey);
    Application::setPlugInFormat(PlugInFormat::Vst);
    EXPECT_EQ(getKeyModifiers(), 0U);
    xdotool("keyup alt keyup super");
}

TEST_F(Input, ADragIsFollowedOutsideTheWindow)
{
    xdotool("mousemove 110 220 mousedown 1");
    ASSERT_TRUE(window.receives(Event::MouseButton));
    EXPECT_EQ(GetCapture(), window.getNativeHandle());
    EXPECT_THAT(layer.app().events, Contains(Event::ApplicationActivated));
    xdotool("mousemove 40 900");
    // The pointer at 40,900 is outside, and less the origin 100,200 that gives -60,700. Capture
    // keeps the drag coming, and MouseLeft is held back until the button is released.
    EXPECT_TRUE(dragsTo(-60, 700));
    EXPECT_EQ(window.count(Event::MouseLeft), 0);

    xdotool("mouseup 1");
    EXPECT_TRUE(window.receives(Event::MouseLeft));
    EXPECT_THAT(clicks, ElementsAre(Mouse{10, 20, 0, Mouse::Left, Mouse::Pressed},
                                    Mouse{-60, 700, 0, Mouse::Left, Mouse::Released}));
    EXPECT_EQ(window.count(Event::MouseEntered), 1);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(Input, DoubleClicksAndTheWheelArrive)
{
    std::vector<Mouse> turns;
    window.collect(Event::MouseWheel, turns);
    xdotool("mousemove 150 260 mousedown 3 mouseup 3 mousedown 3 mouseup 3 click 4 keydown shift click 5 keyup shift");
    ASSERT_TRUE(window.receives(Event::MouseWheel, 2));
    // Action 1 is a press, 2 a release and 3 the second press of a double click, which replaces an
    // ordinary press.
    const auto right = [](int action) { return Mouse{50, 60, 0, Mouse::Right, action}; };
    EXPECT_THAT(clicks, ElementsAre(right(1), right(2), right(3), right(2)));
    EXPECT_THAT(turns, ElementsAre(Mouse{50, 60, 0, 120, 1}, Mouse{50, 60, Modifier::Shift, -120, 0}));
}

TEST_F(Input, AHiddenCursorWrapsAtTheScreensEdgeWithoutAJump)
{
    window.setCursor(CursorTable::get(CursorTable::Blank));
    xdotool("mousemove 110 220 mousedown 1");
    ASSERT_TRUE(window.receives(Event::MouseButton));
    xdotool("mousemove 0 220");
    ASSERT_TRUE(dragsTo(-100, 20));
    POINT at{};
    GetCursorPos(&at);
    // The real cursor has been moved to 1280,720, yet the reported position continues from
    // -100,20: the next step of -30,5 gives -130,25.
    EXPECT_EQ(std::pair(at.x, at.y), std::pair(1280, 720));
    xdotool("mousemove_relative -- -30 5");
    EXPECT_TRUE(dragsTo(-130, 25));
    xdotool("mouseup 1");

    // Closing the window while its cursor is hidden must bring a visible cursor back.
    window.close();
    EXPECT_NE(GetCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(Input, ClicksOnTheFrameAndOnChildrenAreForwardedWhenAskedFor)
{
    window.close();
    window.open({100, 200, 500, 500}, WS_VISIBLE | WS_BORDER);
    window.getImpl()->setForwardFrameClicks(true);
    TestWindow child;
    child.data.owner = &window;
    child.open({50, 50, 100, 100}, WS_CHILD | WS_VISIBLE, Native::Child);
    // The border moves the client area to 101,201, so the frame click at 100,211 arrives as -1,10.
    // The click on the child reaches the window as one press at -1,-1, while the child gets both
    // press and release.
    xdotool("mousemove 100 211 click 2 mousemove 160 260 click 1");
    ASSERT_TRUE(child.receives(Event::MouseButton, 2));
    EXPECT_THAT(clicks, ElementsAre(Mouse{-1, 10, 0, Mouse::Middle, 1}, Mouse{-1, 10, 0, Mouse::Middle, 2},
                                    Mouse{-1, -1, 0, Mouse::Left, 1}));
}

TEST_F(Input, AClickOnAnOverlayLeavesTheFocusWhereItIs)
{
    TestWindow overlay;
    overlay.open({600, 200, 700, 300}, WS_POPUP | WS_VISIBLE, Native::Overlay);
    window.setFocus();
    xdotool("mousemove 650 250 click 1");
    // Waiting for press and release makes sure that the click has been handled before the focus is
    // checked.
    ASSERT_TRUE(overlay.receives(Event::MouseButton, 2));
    EXPECT_EQ(GetFocus(), window.getNativeHandle());

    SetFocus(desk.makeWindow({800, 200, 900, 300}));
    EXPECT_TRUE(window.receives(Event::FocusLost) && window.receives(Event::WindowDeactivated));
}

} // namespace

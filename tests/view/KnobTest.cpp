#include "EditorFixture.h"

#include <cmath>

namespace {

using namespace testing;
using Kind = host::Report::Kind;
using support::xdotool;

/// A side-plate knob of 200 steps at two pixels each, five times finer with Shift.
struct Knob : EditorOnScreen {
    static constexpr const char* knob = "LoCut";
    static constexpr double step = 1.0 / 200;

    bool hostSees(double expected) const
    {
        return eventually([&] { return std::abs(valueOf(knob) - expected) < 1e-6; });
    }

    /// Presses on the knob, moves the pointer up by this much once the knob holds it, and lets go.
    void drag(int pixelsUp, const std::string& keys = {}) const
    {
        xdotool(editor->moveTo("name", knob) + (keys.empty() ? "" : " keydown " + keys) + " mousedown 1");
        ASSERT_TRUE(eventually([] { return cursorDisplayCount() < 0; }));
        xdotool("mousemove_relative -- 0 " + std::to_string(-pixelsUp) + " sleep 0.3 mouseup 1" +
                (keys.empty() ? "" : " keyup " + keys));
        ASSERT_TRUE(eventually([] { return cursorDisplayCount() == 0; }));
    }

    std::string pointer() const { return xdotool("getmouselocation --shell"); }

    /// Counts the gestures that the host has heard since the last call.
    std::pair<long, long> touchesAndReleases()
    {
        linger();
        const std::vector<host::Report> reports = track.instance.journal().take();
        return {std::ranges::count(reports, Kind::Touch, &host::Report::kind),
                std::ranges::count(reports, Kind::Release, &host::Report::kind)};
    }
};

TEST_F(Knob, TenPixelsUpAreFiveStepsAndShiftMakesThemFine)
{
    ASSERT_EQ(valueOf(knob), 0.0);
    xdotool(editor->moveTo("name", knob));
    const std::string pressedAt = pointer();

    drag(10);
    EXPECT_TRUE(hostSees(5 * step));
    drag(10, "shift");
    EXPECT_TRUE(hostSees(5 * step + 5 * step / 5));
    EXPECT_EQ(touchesAndReleases(), std::make_pair(2L, 2L));

    // The pointer was held where the drag began.
    EXPECT_EQ(pointer(), pressedAt);
}

TEST_F(Knob, ControlClickGivesTheDefaultAndADoubleClickThePresetsValue)
{
    drag(40);
    ASSERT_TRUE(hostSees(20 * step));

    xdotool(editor->moveTo("name", knob) + " keydown ctrl click 1 keyup ctrl");
    EXPECT_TRUE(hostSees(editor->evaluate("ui.paramLowcut.valueDefault").toDouble()));

    drag(20);
    xdotool(editor->moveTo("name", knob) + " click --repeat 2 --delay 80 1");
    EXPECT_TRUE(hostSees(editor->evaluate("ui.paramLowcut.valuePreset").toDouble()));
}

TEST_F(Knob, ThreeWheelNotchesAreOneGesture)
{
    xdotool(editor->moveTo("name", knob) + " click --delay 60 4 click --delay 60 4 click 4");
    // 120 eighths of a degree a notch, at sixteen a step: 7.5, 15 and 22.5 steps, rounded away from zero.
    EXPECT_TRUE(hostSees(23 * step));
    ASSERT_TRUE(eventually([&] { return editor->evaluate("ui.paramLowcut.touched").toBool() == false; }));
    EXPECT_EQ(touchesAndReleases(), std::make_pair(1L, 1L));
}

} // namespace

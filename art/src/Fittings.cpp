/*
 * Draws small controls and gathers them as named pictures. Parts that stay put take a canvas
 * alone; moving parts also take a position or a reading, from which they derive a place or a
 * brightness. Shadows come before the pieces that cast them, and recesses before what sits in
 * them. The base and the handle of a slide switch share one set of detent measures, so that the
 * handle stops exactly over the dots.
 */
#include "Materials.h"
#include "Palette.h"
#include "Picture.h"

// Faders, switches, lamps and meters.

namespace art {
namespace {

using namespace palette;

void drawMetalSlider(Canvas& canvas, const Box& box)
{
    // Falls from 1.08 times the flat light at the top edge to 0.72 at the bottom.
    const Surface face = [&](QPointF point) {
        return aluminium.lit(1.08 - 0.36 * (point.y() - box.rect.top()) / box.rect.height());
    };
    castShadow(canvas, box, 1, 0.8);
    drawRaised(canvas, box, face, 0.8, 0.3);
}

void drawFaderHandle(Canvas& canvas, double position)
{
    // Travels from x = 12 to x = 65, which keeps the 7 wide handle and its shadow inside the 74
    // wide frame.
    const QPointF centre(12 + position * 53, 10);
    drawMetalSlider(canvas, Box::around(centre, {7, 14}, 1.8));
    canvas.fill(Box::around(centre, {1.2, 9}, 0.6), print);
}

/// Eighteen segments from -60 to +6 dB; the last two lie above full scale.
void drawLevelMeter(Canvas& canvas)
{
    constexpr int segments = 18;
    for (int segment = 0; segment < segments; ++segment) {
        const Ink ink = segment >= segments - 2 ? lineA.lit(1.2) : amber.lit(0.7 + 0.022 * segment);
        canvas.fill(Box{QRectF(segment * 3, 0, 2, 4)}, ink);
    }
}

void drawDarkLamp(Canvas& canvas)
{
    const QPointF centre = canvas.bounds().center();
    drawRecess(canvas, Box::disc(centre, 3.6), plain(black), 1);
    drawRaised(canvas, Box::disc(centre, 2.6), plain(amber.lit(0.3)), 1.2, 0.2);
}

void drawLitLamp(Canvas& canvas)
{
    const QPointF centre = canvas.bounds().center();
    // The halo lies under the bulb, and the white core goes on last, or the bulb would cover it.
    canvas.glow(Box::disc(centre, 3.5), amber.faded(0.5), 5);
    canvas.fill(Box::disc(centre, 2.7), amber.lit(1.1));
    canvas.glow(Box::disc(centre, 1.2), white.faded(0.8), 1.3);
}

void drawSwitchBase(Canvas& canvas)
{
    // The box ends at 13 of 14, which leaves room for the glint that drawRecess puts one pixel
    // lower.
    drawRecess(canvas, {{0, 0.5, 26, 12.5}, 6.25}, plain(well), 2);
}

void drawSwitchHandle(Canvas& canvas)
{
    constexpr QPointF centre(7, 6.8);
    castShadow(canvas, Box::disc(centre, 5.4), 0.8, 0.8);
    drawRaised(canvas, Box::disc(centre, 5.6), spun(aluminium, centre, 5.6, 0.1), 0.8, 0.35);
}

constexpr int detentPitch = 15;
constexpr int firstDetent = 5;

constexpr QSize slideSwitchSize(int steps)
{
    // Three steps give 2 * 5 + 2 * 15 = 40 in height, five give 70.
    return {14, 2 * firstDetent + (steps - 1) * detentPitch};
}

Picture slideSwitchBase(const char* name, int steps)
{
    // The number of steps is captured by value, because the drawing runs after this function has
    // returned.
    return {name, slideSwitchSize(steps), [steps](Canvas& canvas) {
                drawRecess(canvas, {canvas.bounds().adjusted(3, 0, -3, -1), 3.5}, plain(well), 2);
                for (int step = 0; step < steps; ++step)
                    canvas.fill(Box::disc({7, firstDetent + step * detentPitch - 0.5}, 1), legend.faded(0.55));
            }};
}

Picture slideSwitchHandle(const char* name, int steps, int columns)
{
    const auto moving = [steps](Canvas& canvas, double position) {
        // Uses the same half pixel offset as the dots of the base: with three steps, position 0.5
        // gives 4.5 + 15 = 19.5, the middle dot.
        const QPointF centre(7, firstDetent - 0.5 + position * (steps - 1) * detentPitch);
        drawMetalSlider(canvas, Box::around(centre, {12, 7}, 1.8));
        canvas.fill(Box::around(centre, {7, 1}, 0.5), print);
    };
    return {name, slideSwitchSize(steps), {}, {128, columns, Sheet::Order::ColumnByColumn}, moving};
}

/// Lights up from the top, as the gain goes down.
void drawReductionMeter(Canvas& canvas, double reduction)
{
    constexpr int segments = 9;
    for (int segment = 0; segment < segments; ++segment) {
        // Lets a segment fade in: a reduction of 0.5 makes 4.5 segments, so the first four are
        // full, the fifth is half lit at alpha 0.625 and the others stay at 0.25.
        const double lit = std::clamp(reduction * segments - segment, 0.0, 1.0);
        canvas.fill(Box{QRectF(1, 2 + segment * 3, 10, 2)}, lineA.lit(1.1, 0.04).faded(0.25 + 0.75 * lit));
    }
}

} // namespace

std::vector<Picture> fittingPictures()
{
    return {
        {"ControlImages/Handle", {74, 31}, {}, {.frames = 111}, drawFaderHandle},
        {"ControlImages/Fader", {54, 4}, drawLevelMeter},
        {"ControlImages/LedOff", {24, 24}, drawDarkLamp},
        {"ControlImages/LedOn", {24, 24}, drawLitLamp},
        {"FXFControlImages/Horizontal_Switch_Base", {26, 14}, drawSwitchBase},
        {"FXFControlImages/Metal_Switch_Handle", {14, 14}, drawSwitchHandle},
        {"FXFControlImages/reduction_meter", {12, 30}, {}, {.frames = 128}, drawReductionMeter},
        slideSwitchBase("FXFControlImages/vertical_switch_base_3", 3),
        slideSwitchBase("FXFControlImages/vertical_switch_base_5", 5),
        slideSwitchHandle("FXFControlImages/vertical_switch_three_steps", 3, 2),
        slideSwitchHandle("FXFControlImages/vertical_switch_five_steps", 5, 4),
    };
}

} // namespace art

/*
 * Paints the background picture and the smaller pictures of the delay plate and the display grid.
 * Each drawing function adds to the canvas it is given, so the order of calls is the order of
 * layers: what comes later covers what is already there. Boxes, points and widths are in picture
 * units, which the density scales when the picture is rendered. The list at the end ties each
 * top-level function to a resource name and a size; all of them are still pictures without frames.
 */
#include "Knobs.h"
#include "Lettering.h"
#include "Materials.h"
#include "Palette.h"
#include "Picture.h"

// The plates that the controls stand on. The places here are those of the scenes in qml/MainComponent.

namespace art {
namespace {

using namespace palette;

constexpr double plateRadius = 5;
constexpr double plateWidth = 211;
constexpr double leftColumn = 12;
constexpr double rightColumn = 649;
constexpr Box display{{227, 7, 418, 202}, 2};
// The plate's own box is relative to the corner of its picture, and this offset places it on the
// background: 226 + 1 = 227 and 212 + 2 = 214. It then shares the display's left edge at 227 and
// ends at 214 + 132 = 346, level with the lowest side plates. Change the two together, or the
// plate on the background no longer matches the panel pictures.
constexpr QPointF delaySection(226, 212);
constexpr Box delayPlate{{1, 2, 418, 132}, plateRadius};
constexpr double bigKnobY = 70.5;

/// A row of tiles that shrink and fade like echoes.
void drawEchoTiles(Canvas& canvas, QPointF first, double step, int count, double side, Ink ink)
{
    for (int index = 0; index < count; ++index) {
        // Side and strength fall geometrically while the centres stay evenly spaced. A side of 6
        // gives tiles of 6, 4.92 and 4.03 with strengths of 1, 0.7 and 0.49. A negative step runs
        // the row to the left.
        const double size = side * std::pow(0.82, index);
        canvas.fill(Box::around(first + QPointF(index * step, 0), {size, size}, 0.6), ink.faded(std::pow(0.7, index)));
    }
}

void drawSidePlate(Canvas& canvas, double left, double top, double bottom, std::string_view caption)
{
    const Box plate{{left, top, plateWidth, bottom - top}, plateRadius};
    castShadow(canvas, plate, 2.5, 0.7);
    // The coating gets the bounds of the whole canvas rather than of the plate, so all side plates
    // are cut from one common surface.
    drawRaised(canvas, plate, coated(slate, canvas.bounds(), 0.36), 1, 0.1);

    constexpr Lettering lettering{.letter = {4, 6}, .gap = 3, .weight = 1};
    constexpr double margin = 9;
    canvas.fill(lettering.outline(caption, {left + margin, top + 6}), legend);
    // The rule takes what the caption leaves, up to the margin on the right, so a longer caption
    // shortens it. At top + 9 it meets the middle of the letters, which start at top + 6 and are 6
    // high.
    const double ruleLeft = left + margin + lettering.width(caption) + 6;
    const QRectF rule(ruleLeft, top + 9, left + plateWidth - margin - ruleLeft, 1);
    canvas.fill(Box{rule}, black.faded(0.4));
    canvas.fill(Box{rule.translated(0, 1)}, white.faded(0.05));
}

/// A mosaic that thins out from the plate's lower right corner, so that the plate is not bare without an effect.
void drawMosaic(Canvas& canvas, const QRectF& area)
{
    constexpr int pitch = 8;
    for (int row = 0; row * pitch < area.height(); ++row) {
        for (int column = 0; column * pitch < area.width(); ++column) {
            // The distance is taken in fractions of the area's width and height, so the fade
            // reaches nothing at the far edges whatever the proportions.
            const double strength =
                smoothStep(1, 0, length({column * pitch / area.width(), row * pitch / area.height()}));
            const QPointF centre = area.bottomRight() - QPointF(column, row) * pitch;
            // The square root makes the tile's area, not its side, follow the strength: at 0.25
            // the side is 3 instead of 6, a quarter of the area.
            canvas.fill(Box::around(centre, QSizeF(6, 6) * std::sqrt(strength), 0.5), black.faded(0.17 * strength));
        }
    }
}

void drawSidePlates(Canvas& canvas)
{
    drawSidePlate(canvas, leftColumn, 41, 175, "STYLE");
    drawSidePlate(canvas, leftColumn, 179, 282, "FILTER");
    drawSidePlate(canvas, leftColumn, 286, 346, "MODE");
    drawSidePlate(canvas, rightColumn, 41, 282, "MODULATION");
    drawSidePlate(canvas, rightColumn, 286, 346, "ROUTING");
    // This must follow the MODULATION plate, which would otherwise cover it. The area ends at 851
    // and 273, 9 units inside the plate's edges at 860 and 282.
    drawMosaic(canvas, {rightColumn + 10, 110, plateWidth - 19, 163});
    for (const double left : {leftColumn, rightColumn})
        drawRecess(canvas, {{left + 5, 58, plateWidth - 10, 21}, 4}, plain(well.lit(1.3)), 2);

    // Rises from -1 at x = 0 to 1 at x = 0.7 and stays there. The maximum with 0 is what keeps it
    // flat: beyond 0.7 the base would be negative, and a fractional power of that is not a number.
    // The second graph mirrors the curve by passing 1 - x.
    const auto lowCut = [](double x) { return 1 - 2 * std::pow(std::max(0.0, 1 - x / 0.7), 2.4); };
    canvas.stroke(graph({27, 218, 19, 10}, lowCut), legend.faded(0.7), 1.2);
    canvas.stroke(graph({188, 218, 19, 10}, [&](double x) { return lowCut(1 - x); }), legend.faded(0.7), 1.2);
}

/// The slot that a level meter glows in, with the scale of the fader that rides on it.
void drawFaderTrack(Canvas& canvas, double left)
{
    constexpr double travel = 54;
    constexpr double unityGain = 0.7624;
    drawRecess(canvas, {{left - 2, 18, travel + 4, 8}, 3}, plain(black), 1);
    canvas.fill(Box{{left, 20, travel, 4}, 1}, slate.lit(0.9));
    for (const double position : {0.0, unityGain / 3, unityGain * 2 / 3, unityGain, 1.0}) {
        const bool unity = position == unityGain;
        // The marks are 1 wide, so the last one starts at travel - 1 and ends flush with the slot:
        // 694 + 53 + 1 = 748. Rounding down puts each on a whole unit, so that it stays sharp;
        // unity gain lands on 694 + 40 = 734.
        const double x = std::floor(left + position * (travel - 1));
        canvas.fill(Box{{x, 31, 1, unity ? 4.0 : 2.0}}, unity ? ivory : legend.faded(0.7));
    }
}

void drawDisplayGlass(Canvas& canvas)
{
    // The light box lies one unit lower than the black one drawn over it, so only a thin lip shows
    // below the frame.
    canvas.fill(display.grown(1).moved({0, 1}), white.faded(0.09));
    canvas.fill(display.grown(1), black);
    const Surface tint = coated(glass, display.rect, 0);
    canvas.fill(display, [&](QPointF point) {
        const QPointF offset = point - display.rect.center();
        // The divisors are wider than half the glass, 209 by 101, so the glow fades out just about
        // at the corners, where the length is 0.97.
        const double backlight = smoothStep(1, 0, length({offset.x() / 300, offset.y() / 150}));
        const double frameShadow = smoothStep(-7, 1, display.distance(point));
        // The share of x tilts the lower limit of the reflection: it ends near y = 76 at the left
        // edge of the glass and near y = 51 at the right.
        const double reflection = smoothStep(70, 0, point.y() + point.x() * 0.06 - 20);
        return tint(point).towards(lineA, 0.065 * backlight).lit(1, 0.028 * reflection).lit(1 - 0.7 * frameShadow);
    });
}

void drawDelayPlate(Canvas& canvas, QPointF origin)
{
    const Box plate = delayPlate.moved(origin);
    drawRaised(canvas, plate, brushed(ivory, plate.rect), 1, 0.25);
    // Both grooves lie 100 units in from the plate's sides, and the light line to the right of
    // each dark one makes it look engraved.
    for (const double x : {101.0, 318.0}) {
        const QRectF groove(origin + QPointF(x, 12), QSizeF(1, 112));
        canvas.fill(Box{groove}, black.faded(0.16));
        canvas.fill(Box{groove.translated(1, 0)}, white.faded(0.55));
    }
}

void drawBackground(Canvas& canvas)
{
    canvas.shade(canvas.bounds(), coated(chassis, canvas.bounds(), 0.4));
    drawSidePlates(canvas);
    drawFaderTrack(canvas, 694);
    drawFaderTrack(canvas, 795);
    drawDisplayGlass(canvas);
    // The bare plate shows while the single and the dual picture fade into each other.
    castShadow(canvas, delayPlate.moved(delaySection), 2.5, 0.7);
    drawDelayPlate(canvas, delaySection);

    constexpr QPointF wordmarkPlace(21, 15);
    canvas.fill(wordmark().name.translated(wordmarkPlace), ivory);
    canvas.fill(wordmark().model.translated(wordmarkPlace), lineA.lit(1.08));
    drawEchoTiles(canvas, {196, 22}, 9, 3, 6, lineA.lit(1.08));
}

void drawSinglePanel(Canvas& canvas)
{
    constexpr QPointF knob(210.5, bigKnobY);
    drawDelayPlate(canvas, {});
    drawBigKnobShadow(canvas, knob);
    // The sign turns both the offset and the step, so each row starts 54 units from the knob and
    // runs outwards to 54 + 4 * 10.5 = 96, short of the grooves.
    for (const double side : {-1.0, 1.0})
        drawEchoTiles(canvas, knob + QPointF(side * 54, 0), side * 10.5, 5, 7, lineA);
}

void drawLineTag(Canvas& canvas, QPointF centre, std::string_view letter, Ink colour)
{
    constexpr Lettering lettering{.letter = {5, 6}, .gap = 0, .weight = 1.2};
    canvas.fill(Box::around(centre, {14, 13}, 2.5), colour);
    canvas.fill(lettering.outline(letter, centre - QPointF(lettering.width(letter), 7.2) / 2), white);
}

void drawDualPanel(Canvas& canvas)
{
    drawDelayPlate(canvas, {});
    drawBigKnobShadow(canvas, {152.5, bigKnobY});
    drawBigKnobShadow(canvas, {265.5, bigKnobY});
    drawLineTag(canvas, {116, 120.5}, "A", lineA);
    drawLineTag(canvas, {303, 120.5}, "B", lineB);
}

/// Level lines every 18 dB above and below the middle, and the two channels' letters.
void drawDisplayGrid(Canvas& canvas)
{
    constexpr double middle = 71;
    constexpr int left = 10;
    constexpr int width = 391;
    canvas.fill(Box{{left, middle - 0.5, width, 1}}, lineA.faded(0.4));
    for (const double level : {-70, -53, -36, -19, 18, 35, 52, 69}) {
        for (int x = left; x < left + width; x += 3)
            canvas.fill(Box{QRectF(x, middle + level, 1, 1)}, lineA.faded(0.24));
    }
    constexpr Lettering lettering{.letter = {4, 6}, .gap = 0, .weight = 1};
    canvas.fill(lettering.outline("L", {2, middle - 12}), lineA.faded(0.8));
    canvas.fill(lettering.outline("R", {2, middle + 5}), lineA.faded(0.8));
}

} // namespace

std::vector<Picture> panelPictures()
{
    return {
        {"FXFImages/BG", {872, 353}, drawBackground},
        {"FXFImages/Single", {420, 140}, drawSinglePanel},
        {"FXFImages/Dual", {420, 140}, drawDualPanel},
        {"FXFImages/Display_Grid", {401, 142}, drawDisplayGrid},
    };
}

} // namespace art

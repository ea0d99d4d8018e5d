/*
 * Draws page and timing icons in white at varying alpha on canvases of one common size. Thin parts
 * go through line, which fixes the stroke width, and solid parts are filled boxes, discs or paths.
 * The frequency curves are plain functions from 0..1 to -1..1 that drawResponse plots over the
 * stage and tints underneath. The table at the end ties the drawings to their names.
 */
#include "Lettering.h"
#include "Palette.h"
#include "Picture.h"

// The icons of the display's pages. They are masks: the scene gives them their colour.

namespace art {
namespace {

using palette::white;

constexpr double weight = 1.5;
// Leaves 12 free at the left and right of a 76 wide icon; its middle line is y = 16.
constexpr QRectF stage(12, 6, 52, 20);
constexpr Ink faint = white.faded(0.5);

void line(Canvas& canvas, const QPainterPath& path, Ink ink = white)
{
    canvas.stroke(path, ink, weight);
}

void drawArrow(Canvas& canvas, QPointF tip, double degrees, double shaft)
{
    // Angles give the direction in which the arrow points; the shaft runs back from the tip, and
    // the barbs lie 40 degrees to either side of it.
    line(canvas, spoke(tip, degrees + 180, 0, shaft));
    line(canvas, polyline({tip + 4 * heading(degrees + 140), tip, tip + 4 * heading(degrees - 140)}));
}

/// A frequency response, tinted underneath.
void drawResponse(Canvas& canvas, const std::function<double(double)>& response)
{
    const QPainterPath curve = graph(stage, response);
    QPainterPath area = curve;
    // Closes the curve along the bottom for the tint. The curve is stroked separately, or the
    // sides and the base would be outlined too.
    area.lineTo(stage.bottomRight());
    area.lineTo(stage.bottomLeft());
    canvas.fill(area, white.faded(0.2));
    line(canvas, curve);
}

void drawModern(Canvas& canvas)
{
    // Bars shrink by 0.74 from one to the next, from 22 down to about 3.6. That is still more than
    // their width of 3, so the radius of 1.5 keeps fitting.
    for (int echo = 0; echo < 7; ++echo)
        canvas.fill(Box::around({14.5 + echo * 8, 16}, {3, 22 * std::pow(0.74, echo)}, 1.5), white);
}

void drawAnalogue(Canvas& canvas)
{
    line(canvas, Box{{17, 9, 42, 14}, 2}.path());
    for (int pin = 0; pin < 6; ++pin) {
        for (const double y : {5.0, 24.0})
            canvas.fill(Box{{22.0 + pin * 6, y, 2, 3}}, white);
    }
    // Two periods, centred on y = 16 like the case around them.
    line(canvas, graph({25, 12.7, 26, 6.6}, [](double x) { return std::sin(2 * fullTurn * x); }));
}

void drawTape(Canvas& canvas)
{
    for (const QPointF reel : {QPointF(24, 15.5), QPointF(52, 15.5)}) {
        line(canvas, Box::disc(reel, 10).path());
        canvas.fill(Box::disc(reel, 1.1), white);
        for (int hole = 0; hole < 5; ++hole)
            canvas.fill(Box::disc(reel + 5.6 * heading(72 * hole), 2), white);
    }
    // Touches both reels at their lowest points: 15.5 + 10 = 25.5.
    line(canvas, polyline({{24, 25.5}, {52, 25.5}}));
}

void drawVintageDigital(Canvas& canvas)
{
    constexpr int samples = 13;
    QPolygonF stairs;
    for (int sample = 0; sample < samples; ++sample) {
        // Rounded to whole pixels, which makes the levels uneven like coarse samples: sample 1 is
        // 10 * sin(30) = 5 above the middle, sample 2 is 9 above it.
        const double y = 16 - std::round(10 * std::sin(fullTurn * sample / (samples - 1)));
        // Two points at one height make a tread; the line to the next pair makes the riser.
        stairs << QPointF(12 + sample * 4, y) << QPointF(16 + sample * 4, y);
    }
    QPainterPath path;
    path.addPolygon(stairs);
    canvas.stroke(path, white, weight, Qt::SquareCap);
}

void drawDiffusion(Canvas& canvas)
{
    for (int column = 0; column < 7; ++column) {
        // Dots move closer as their number grows, from 6.4 down to 3.52 apart, so that the last
        // column of seven spans about 21 and stays inside the icon.
        const double spacing = 6.4 - 0.48 * column;
        for (int dot = 0; dot <= column; ++dot) {
            // Dividing by 2.0 keeps the halves, which centre columns with an even number of dots.
            const QPointF place(15 + column * 7.8, 16 + (dot - column / 2.0) * spacing);
            canvas.fill(Box::disc(place, 2.9 * std::pow(0.82, column)), white.faded(1 - 0.05 * column));
        }
    }
}

void drawNoEffect(Canvas& canvas)
{
    drawArrow(canvas, {stage.right(), 16}, 90, stage.width());
}

void drawPhaser(Canvas& canvas)
{
    drawResponse(canvas, [](double x) {
        // A notch falls by 1.75 at its centre, so the curve dips from about 0.9 to -0.85 and stays
        // above the bottom of the stage.
        const auto notch = [x](double at) { return 1.75 * std::exp(-std::abs(x - at) * 17); };
        return 0.9 - notch(0.3) - notch(0.7);
    });
}

void drawFlanger(Canvas& canvas)
{
    // The phase grows with the square of x, up to 3 turns at the right edge, so the notches crowd
    // together towards the right. Values run from -1 to 0.9.
    drawResponse(canvas, [](double x) { return 1.9 * std::abs(std::sin(fullTurn * (1.2 * x + 1.8 * x * x))) - 1; });
}

void drawChorus(Canvas& canvas)
{
    // Counts down so that the brightest voice is drawn last, on top. The others trail it by 0.13
    // of a turn each, at alpha 0.7 and 0.4.
    for (const int voice : {2, 1, 0}) {
        const auto wave = [voice](double x) { return 0.9 * std::sin(fullTurn * (1.5 * x - 0.13 * voice)); };
        line(canvas, graph(stage, wave), white.faded(1 - 0.3 * voice));
    }
}

void drawFrequencyShifter(Canvas& canvas)
{
    line(canvas, polyline({stage.bottomLeft(), stage.bottomRight()}));
    for (int partial = 0; partial < 3; ++partial) {
        const double top = 7 + partial * 5.5;
        // The faint lines reappear in full white 35 further right, with their spacing of 5
        // unchanged, as a shift moves them by an equal amount.
        line(canvas, polyline({{15.0 + partial * 5, top}, {15.0 + partial * 5, 25}}), faint);
        line(canvas, polyline({{50.0 + partial * 5, top}, {50.0 + partial * 5, 25}}));
    }
    drawArrow(canvas, {43, 13}, 90, 14);
}

void drawFilter(Canvas& canvas)
{
    drawResponse(canvas, [](double x) {
        // A logarithmic axis with the resonance, frequency 1, at x = 0.64. There the gain is 4,
        // which plots at 0.05 + 0.62 * ln 4 = 0.91.
        const double frequency = std::exp2(4.2 * (x - 0.64));
        const double gain = 1 / std::hypot(1 - frequency * frequency, frequency / 4);
        // At the right edge the logarithm would give about -1.17, so the limit keeps the curve on
        // the stage.
        return std::max(-1.0, 0.05 + 0.62 * std::log(gain));
    });
}

void drawPitchShifter(Canvas& canvas)
{
    line(canvas, Box{{24, 6, 28, 20}, 1.5}.path());
    for (const double x : {31.0, 38.0, 45.0}) {
        canvas.stroke(polyline({{x, 7}, {x, 25}}), white, 1);
        canvas.fill(Box{{x - 2, 6, 4, 12}}, white);
    }
    // Left arrow points down from y = 8 to 24, the right one up from 24 to 8.
    drawArrow(canvas, {15, 24}, 180, 16);
    drawArrow(canvas, {61, 8}, 0, 16);
}

void drawMicroPitcher(Canvas& canvas)
{
    // Lies below the 30 high icon, so the ticks form a shallow arc whose top is at 38 - 32.5 =
    // 5.5.
    constexpr QPointF pivot(38, 38);
    for (int tick = -4; tick <= 4; ++tick)
        line(canvas, spoke(pivot, tick * 9, tick % 4 == 0 ? 27 : 30, 32.5), tick % 4 == 0 ? white : faint);
    line(canvas, polyline({{38, 25}, {42.5, 12.5}}));
    canvas.fill(Box::disc({38, 25}, 2.2), white);
    line(canvas, polyline({{20, 23}, {26, 23}}));
    line(canvas, polyline({{50, 23}, {56, 23}}));
    line(canvas, polyline({{53, 20}, {53, 26}}));
}

void drawNote(Canvas& canvas, double stemX, double stemTop)
{
    QPainterPath head;
    head.addEllipse(QPointF(), 4.2, 2.9);
    // The head is first tilted about its own centre and then moved. With the offset of 3.25 its
    // right edge meets the outer edge of the stem, 0.75 beyond stemX.
    canvas.fill(QTransform().translate(stemX - 3.25, 23.5).rotate(-24).map(head), white);
    line(canvas, polyline({{stemX, 22.5}, {stemX, stemTop}}));
}

void drawStraight(Canvas& canvas)
{
    drawNote(canvas, 41, 6);
}

void drawDotted(Canvas& canvas)
{
    drawNote(canvas, 38, 6);
    canvas.fill(Box::disc({44.5, 23.5}, 1.9), white);
}

void drawTriplet(Canvas& canvas)
{
    for (const double stemX : {28.0, 41.0, 54.0})
        drawNote(canvas, stemX, 13);
    // Spans the outer edges of the outer stems, 28 - 0.75 to 54 + 0.75, and hides the round ends
    // of the stems.
    canvas.fill(Box{{27.25, 12, 27.5, 2.5}}, white);
    // The figure is 4 + 1.1 = 5.1 wide, so starting at 38.5 centres it over the middle stem.
    canvas.fill(Lettering{.letter = {4, 6}, .gap = 0, .weight = 1.1}.outline("3", {38.5, 3}), white);
}

void drawStopwatch(Canvas& canvas)
{
    constexpr QPointF centre(38, 17.5);
    line(canvas, Box::disc(centre, 9).path());
    line(canvas, spoke(centre, 0, 9, 12));
    line(canvas, polyline({{35.5, 5}, {40.5, 5}}));
    line(canvas, spoke(centre, 45, 9, 12));
    // A stroke twice as wide as the radius fills from the centre out to 6.4, which gives a sector.
    // Flat caps keep its ends on the hands' directions; round ones would spill over.
    canvas.stroke(arc(centre, 3.2, 0, 120), white.faded(0.35), 6.4, Qt::FlatCap);
    line(canvas, spoke(centre, 120, 0, 6));
}

} // namespace

std::vector<Picture> menuIconPictures()
{
    // The drawings use fixed coordinates laid out for this size, so a change here does not scale
    // them.
    constexpr QSize size(76, 30);
    return {
        {"FXFMenuIcons/icon_modern", size, drawModern},
        {"FXFMenuIcons/icon_analogue", size, drawAnalogue},
        {"FXFMenuIcons/icon_tape", size, drawTape},
        {"FXFMenuIcons/icon_vintagedigital", size, drawVintageDigital},
        {"FXFMenuIcons/icon_diffusion", size, drawDiffusion},
        {"FXFMenuIcons/icon_nofx", size, drawNoEffect},
        {"FXFMenuIcons/icon_phaser", size, drawPhaser},
        {"FXFMenuIcons/icon_flanger", size, drawFlanger},
        {"FXFMenuIcons/icon_chorus", size, drawChorus},
        {"FXFMenuIcons/icon_freqshift", size, drawFrequencyShifter},
        {"FXFMenuIcons/icon_filter", size, drawFilter},
        {"FXFMenuIcons/icon_pitchshift", size, drawPitchShifter},
        {"FXFMenuIcons/icon_microshift", size, drawMicroPitcher},
        {"FXFTimingIcons/icon_straight", size, drawStraight},
        {"FXFTimingIcons/icon_dotted", size, drawDotted},
        {"FXFTimingIcons/icon_triplet", size, drawTriplet},
        {"FXFTimingIcons/icon_ms", size, drawStopwatch},
    };
}

} // namespace art

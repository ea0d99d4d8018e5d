/*
 * Draws the knobs in two layers: a still one with the track and the metal cap, and a moving one
 * with the value's arc, the ribbed grip and the pointer. A position from 0 to 1 becomes an angle
 * in angleAt, which the arcs, grips, pointers and step marks share, so that they agree. The moving
 * layer is made to lie over the still one: its grip is a ring that leaves the cap visible.
 */
#include "Knobs.h"

#include "Materials.h"
#include "Palette.h"
#include "Picture.h"

namespace art {
namespace {

using namespace palette;

/// One degree for each frame of the big knobs, whose grip then repeats every few frames and compresses well.
constexpr double sweep = 282;

// Position 0 lies at -141 degrees, 0.5 at twelve o'clock and 1 at 141.
constexpr double angleAt(double position)
{
    return (position - 0.5) * sweep;
}

/// A turned metal cap set into a ribbed grip.
struct Body {
    double radius;
    double capRadius;
    // Must stay a whole number: the angle in drawGrip jumps by a full turn at six o'clock, and a
    // fraction of a rib would show there as a seam.
    int ribs;
    Ink grip;
    Ink cap;
    double sheen;
    Ink pointer;
    double pointerWidth;
};

/// The ring around a knob that fills up to its value.
struct Scale {
    double radius;
    double width;
    Ink track;
    Ink value;
};

constexpr Body darkBody{17.5, 13.2, 20, rubber.lit(1.15), gunmetal, 0.13, white, 2};
constexpr Body lightBody{17.5, 13.2, 20, rubber.lit(1.3), aluminium, 0.08, print, 2};
constexpr Scale darkScale{21.5, 2, well.lit(0.6), amber};
constexpr Scale lightScale{21.5, 2, print.faded(0.16), print};

constexpr Body bigBody(Ink colour)
{
    return {33, 26.5, 45, rubber.lit(1.3), colour, 0.13, white, 2.6};
}

void drawCap(Canvas& canvas, const Body& body)
{
    const QPointF centre = canvas.bounds().center();
    // Wider on bigger knobs: about 1.04 for a radius of 17.5 and 1.4 for 33.
    const double rim = 0.6 + body.radius / 40;
    // The black disc stays visible as a dark gap around the cap, since the grip begins 0.6 further
    // out.
    canvas.fill(Box::disc(centre, body.radius), black);
    drawRaised(canvas, Box::disc(centre, body.capRadius), plain(body.cap.towards(aluminium, 0.3)), rim, 0.5);
    canvas.fill(Box::disc(centre, body.capRadius - rim), spun(body.cap, centre, body.capRadius, body.sheen));
}

void drawGrip(Canvas& canvas, const Body& body, double angle)
{
    const QPointF centre = canvas.bounds().center();
    const double inner = body.capRadius + 0.6;
    const double outer = body.radius - 0.4;
    canvas.shade(canvas.bounds(), [&](QPointF point) {
        const double distance = length(point - centre);
        // The larger of the two is positive on either side of the ring. The early return also
        // takes care of the centre, where the distance is 0 and the division below would fail.
        const double covered = canvas.coverage(std::max(inner - distance, distance - outer));
        if (covered == 0)
            return Ink();
        const QPointF radial = (point - centre) / distance;
        // The point's angle clockwise from twelve o'clock, less the knob's own, so that the ribs
        // turn with it. With 45 ribs the pattern repeats after 8 degrees, which is 8 frames of a
        // big knob.
        const double phase = body.ribs * (std::atan2(radial.x(), -radial.y()) - angle * fullTurn / 360);
        const double across = (distance - inner) / (outer - inner);
        const double ribDepth = smoothStep(0.1, 0.55, across);
        // The radial part bends the grip downwards, from 0.45 at the cap to 1.75 at the outer
        // edge. The part along the circle tilts the flanks of the ribs and vanishes near the cap,
        // where ribDepth is 0.
        const QPointF slope = radial * (0.45 + 1.3 * across * across) +
                              QPointF(-radial.y(), radial.x()) * 0.75 * ribDepth * std::sin(phase);
        // Darkest in the grooves, where the cosine is -1: at full depth 1 - 0.22 * 2 = 0.56.
        const double occlusion = 1 - 0.22 * ribDepth * (1 - std::cos(phase));
        return lightOn(body.grip, slope, 0.24).lit(occlusion).faded(covered);
    });
}

void drawTurningParts(Canvas& canvas, const Body& body, double position)
{
    drawGrip(canvas, body, angleAt(position));
    const QPainterPath pointer =
        spoke(canvas.bounds().center(), angleAt(position), body.capRadius * 0.36, body.capRadius - body.pointerWidth);
    // Being 1.2 wider than the pointer, this stroke shows as a dark edge of 0.6 on either side.
    canvas.stroke(pointer, black.faded(0.22), body.pointerWidth + 1.2);
    canvas.stroke(pointer, body.pointer, body.pointerWidth);
}

void drawArc(Canvas& canvas, const Scale& scale, Ink ink, double from, double to)
{
    const QPointF centre = canvas.bounds().center();
    // With equal ends, the extra hundredth of a degree still leaves a line with some length, whose
    // round caps draw a dot.
    canvas.stroke(arc(centre, scale.radius, angleAt(from), angleAt(to) + 0.01), ink, scale.width);
}

Picture continuousKnob(const char* name, int side, Sheet sheet, Body body, Scale scale)
{
    // Both drawings copy the measures they need, as they run after this function has returned.
    const auto still = [=](Canvas& canvas) {
        drawArc(canvas, scale, scale.track, 0, 1);
        drawCap(canvas, body);
    };
    return {name, {side, side}, still, sheet, [=](Canvas& canvas, double position) {
                drawArc(canvas, scale, scale.value, 0, position);
                drawTurningParts(canvas, body, position);
            }};
}

Picture steppedKnob(const char* name, QSize size, int steps)
{
    const auto moving = [steps](Canvas& canvas, double position) {
        for (int step = 0; step < steps; ++step) {
            // There must be at least two steps, as steps - 1 is a divisor. Four steps lie at -141,
            // -47, 47 and 141 degrees.
            const QPointF place = canvas.bounds().center() + darkScale.radius * heading(angleAt(step / (steps - 1.0)));
            // Rounding absorbs inexact positions: with four steps, 0.333 * 3 = 0.999 still chooses
            // step 1.
            const bool chosen = step == std::lround(position * (steps - 1));
            canvas.fill(Box::disc(place, chosen ? 2 : 1.4), chosen ? amber : legend);
        }
        drawTurningParts(canvas, darkBody, position);
    };
    const auto still = [](Canvas& canvas) {
        drawArc(canvas, darkScale, darkScale.track, 0, 1);
        drawCap(canvas, darkBody);
    };
    return {name, size, still, {.frames = steps}, moving};
}

/// A knob as the display would draw it: flat and glowing, filled from `origin`.
Picture displayKnob(const char* name, double origin)
{
    // Static, so that the drawings can use it without a capture after this function has returned.
    static constexpr Scale scale{12.5, 2, lineA.faded(0.28), lineA.lit(1.1, 0.04)};
    const auto still = [](Canvas& canvas) {
        drawArc(canvas, scale, scale.track, 0, 1);
        canvas.fill(Box::disc(canvas.bounds().center(), 9), lineA.faded(0.13));
    };
    const auto moving = [origin](Canvas& canvas, double position) {
        // With an origin of 0.5 the arc runs from twelve o'clock to either side, as arc accepts an
        // end that lies before its start.
        drawArc(canvas, scale, scale.value, origin, position);
        canvas.stroke(spoke(canvas.bounds().center(), angleAt(position), 2.5, 8.5), lineA.lit(1.15, 0.16), 1.7);
    };
    return {name, {33, 33}, still, {128, 2, Sheet::Order::ColumnByColumn}, moving};
}

Picture smallKnobShadow(const char* name, double darkness)
{
    return {name, {72, 78}, [darkness](Canvas& canvas) {
                // Sits above the middle of the 78 high picture, because the shadow falls
                // downwards.
                castShadow(canvas, Box::disc({36, 30}, darkBody.radius), 6, darkness);
            }};
}

Picture bigKnob(const char* name, Ink colour)
{
    // 283 frames make 282 steps of one degree.
    return continuousKnob(name, 83, {283, 20}, bigBody(colour), {38.3, 3, print.faded(0.16), colour});
}

} // namespace

void drawBigKnobShadow(Canvas& canvas, QPointF centre)
{
    // Any colour would do here, as the radius alone is read.
    castShadow(canvas, Box::disc(centre, bigBody(lineA).radius), 8, 0.45);
}

std::vector<Picture> knobPictures()
{
    constexpr Sheet smallSheet{127, 2, Sheet::Order::ColumnByColumn};
    return {
        bigKnob("ControlImages/bigKnobRed", lineA),
        bigKnob("ControlImages/bigKnobBlue", lineB),
        continuousKnob("ControlImages/PotiDark127", 48, smallSheet, darkBody, darkScale),
        continuousKnob("ControlImages/PotiLight127", 48, smallSheet, lightBody, lightScale),
        steppedKnob("ControlImages/PotiDark4", {48, 48}, 4),
        steppedKnob("ControlImages/PotiDark6", {53, 48}, 6),
        smallKnobShadow("ControlImages/KnobShadow", 0.7),
        smallKnobShadow("ControlImages/KnobShadowLight", 0.42),
        displayKnob("FXFControlImages/DisplayKnob", 0),
        displayKnob("FXFControlImages/DisplayKnobBipolar", 0.5),
    };
}

} // namespace art

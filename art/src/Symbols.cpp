/*
 * Draws small white signs on transparent ground, where only the coverage matters. Signs with two
 * states share one function that takes the state as a flag, and the list at the end wraps it in a
 * lambda for each. Erasing cuts through whatever has been drawn so far, so its place among the
 * strokes and fills matters.
 */
#include "Palette.h"
#include "Picture.h"

// The small signs on buttons. They are masks: the scene gives them their colour.

namespace art {
namespace {

using palette::white;

Picture triangle(const char* name, QSize size, QPointF first, QPointF second, QPointF third)
{
    // The corners are captured by value, since the lambda runs long after this call has returned.
    return {name, size, [=](Canvas& canvas) { canvas.fill(polygon({first, second, third}), white); }};
}

void drawLoop(Canvas& canvas)
{
    // The path is inset by half the stroke's width, so the outline exactly fills the picture of 10
    // by 5.
    canvas.stroke(Box{{0.5, 0.5, 9, 4}, 2}.path(), white, 1);
    canvas.fill(Box::disc({5, 2.5}, 0.9), white);
}

void drawStraightPath(Canvas& canvas)
{
    canvas.fill(Box{{0, 2, 7, 1}}, white);
    canvas.fill(polygon({{6, 0}, {10, 2.5}, {6, 5}}), white);
}

void drawCross(Canvas& canvas)
{
    canvas.stroke(polyline({{0.7, 0.7}, {6.3, 6.3}}), white, 1.3);
    canvas.stroke(polyline({{6.3, 0.7}, {0.7, 6.3}}), white, 1.3);
}

void drawPin(Canvas& canvas)
{
    // The head reaches down to 6.5 and the needle starts at 6, so the overlap leaves no seam.
    canvas.fill(polygon({{2, 0}, {8, 0}, {8, 1}, {7, 1.4}, {7, 4}, {9, 6.5}, {1, 6.5}, {3, 4}, {3, 1.4}, {2, 1}}),
                white);
    canvas.fill(polygon({{4.3, 6}, {5.7, 6}, {5.3, 10}, {4.7, 10}}), white);
}

void drawChain(Canvas& canvas, bool joined)
{
    for (const double left : {1.0, 10.0})
        canvas.stroke(Box{{left, 2.5, 7, 5}, 2.5}.path(), white, 1.1);
    // The cut comes before the last stroke, which runs through the same place. Joined, it only
    // opens the facing ends of the links for the bar between them; apart, it takes those ends off
    // at full height and leaves room for the slanted line.
    canvas.erase(joined ? Box{{6, 3.6, 6, 2.8}}.path() : Box{{6, 0, 6, 10}}.path());
    canvas.stroke(joined ? polyline({{5.5, 5}, {12.5, 5}}) : polyline({{10.2, 1}, {7.8, 9}}), white, 1.1);
}

void drawPadlock(Canvas& canvas, bool closed)
{
    // Shut, both legs of the shackle stand in the body; open, the right one hangs beside it.
    const QPointF bow(closed ? 11.5 : 16, 3);
    // A line first: joining the arc to a path that holds no more than its start would drop that start.
    QPainterPath shackle = polyline({{bow.x() - 2.2, 5.5}, {bow.x() - 2.2, bow.y()}});
    shackle.connectPath(arc(bow, 2.2, -90, 90));
    shackle.lineTo(bow.x() + 2.2, closed ? 5.5 : 4.4);
    canvas.stroke(shackle, white, 1.2, Qt::FlatCap);
    const Box body{{7, 5, 9, 6}, 1.2};
    canvas.fill(body, white);
    // Shut, a keyhole is cut at the body's centre, 11.5. Open, the whole inside goes and a frame 1
    // unit wide remains.
    canvas.erase(closed ? Box{{11, 6.8, 1, 2.4}}.path() : body.grown(-1).path());
}

} // namespace

std::vector<Picture> symbolPictures()
{
    return {
        triangle("FXFControlImages/ArrowDown", {6, 6}, {0, 1}, {6, 1}, {3, 5}),
        triangle("FXFControlImages/ArrowUp", {6, 6}, {0, 5}, {6, 5}, {3, 1}),
        triangle("FXFControlImages/Arrow_big_active", {4, 7}, {0, 0}, {4, 3.5}, {0, 7}),
        triangle("FXFControlImages/Arrow_small_active", {3, 5}, {0, -0.3}, {3.3, 2.5}, {0, 5.3}),
        {"FXFControlImages/FBL_active", {10, 5}, drawLoop},
        {"FXFControlImages/FBL_inactive", {10, 5}, drawStraightPath},
        {"FXFControlImages/display_close_active", {7, 7}, drawCross},
        {"FXFControlImages/display_pin_active", {10, 10}, drawPin},
        {"FXFControlImages/link_active", {18, 10}, [](Canvas& canvas) { drawChain(canvas, true); }},
        {"FXFControlImages/link_inactive", {18, 10}, [](Canvas& canvas) { drawChain(canvas, false); }},
        {"FXFControlImages/lock_closed", {23, 11}, [](Canvas& canvas) { drawPadlock(canvas, true); }},
        {"FXFControlImages/lock_open", {23, 11}, [](Canvas& canvas) { drawPadlock(canvas, false); }},
    };
}

} // namespace art

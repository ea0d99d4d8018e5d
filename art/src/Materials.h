#pragma once

#include "Canvas.h"

/// What the instrument is made of, all under one lamp that hangs above it and a little to the left.
namespace art {

/// The colour of a surface that leans by `slope` (the tangent of its tilt, pointing downhill).
Ink lightOn(Ink material, QPointF slope, double gloss);

/// The shadow of a box that stands `height` above its ground.
void castShadow(Canvas& canvas, const Box& box, double height, double darkness);

/// A raised piece whose edge is chamfered over `chamfer`.
void drawRaised(Canvas& canvas, const Box& box, const Surface& surface, double chamfer, double gloss);

/// A recess, shaded by its upper wall and with a glint on its lower lip.
void drawRecess(Canvas& canvas, const Box& box, const Surface& floor, double depth);

Surface plain(Ink material);
/// Powder coating that grows darker from the top of `area` to its bottom.
Surface coated(Ink material, const QRectF& area, double falloff);
/// Metal brushed from left to right.
Surface brushed(Ink material, const QRectF& area);
/// Metal turned on a lathe, which throws two fans of light.
Surface spun(Ink material, QPointF centre, double radius, double sheen);

} // namespace art

/*
 * Computes how materials look under one fixed lamp. The lamp's direction drives the tilt shading
 * in lightOn, the offset of shadows and recesses, and the bright zones of brushed and spun metal,
 * so changing it moves them together. The drawing functions combine a box's distance with a
 * surface, while the surface makers return functions that hold copies of their settings and can
 * outlive the call. Grain comes from a hash of the coordinates, so repeated drawings match.
 */
#include "Materials.h"

#include "Palette.h"

namespace art {
namespace {

/// Where the lamp is, as a unit vector along the panel and as the tangent of its distance from the zenith.
constexpr QPointF towardsLamp(-0.34, -0.94);
constexpr double lampSlope = 1.1;

/// The cosine between the normals of two slopes.
double alignment(QPointF first, QPointF second)
{
    // A slope stands for the normal (x, y, 1); the added 1 is the product of the two upright
    // parts.
    const auto dot = [](QPointF a, QPointF b) { return QPointF::dotProduct(a, b) + 1; };
    return dot(first, second) / std::sqrt(dot(first, first) * dot(second, second));
}

/// A repeatable random number from -1 to 1 for a cell of a grid.
double noise(double x, double y)
{
    auto hash = static_cast<std::uint32_t>(std::lround(x)) * 0x9e3779b1U +
                static_cast<std::uint32_t>(std::lround(y)) * 0x85ebca77U;
    hash = (hash ^ hash >> 15) * 0x2c1b3c6dU;
    hash = (hash ^ hash >> 12) * 0x297a2d39U;
    // The upper 16 bits, 0 to 65535, are spread over -1 to 1.
    return (hash >> 16) / 32767.5 - 1;
}

/// Noise that changes smoothly along x.
double streak(double x, double y)
{
    const double cell = std::floor(x);
    return std::lerp(noise(cell, y), noise(cell + 1, y), smoothStep(0, 1, x - cell));
}

} // namespace

Ink lightOn(Ink material, QPointF slope, double gloss)
{
    constexpr double ambient = 0.42;
    constexpr QPointF lamp = towardsLamp * lampSlope;
    // Divided by what a flat surface gets, so that a slope of zero yields 1 and leaves the
    // material's colour as it is: 0.42 + 0.58 = 1.
    const double diffuse = std::max(0.0, alignment(slope, lamp)) / alignment({}, lamp);
    // A flat surface has a cosine of about 0.73 here, just above the threshold, so it gets almost
    // no highlight. As a cosine cannot reach 1.05, the gloss peaks at about 0.88 of its value.
    const double facing = smoothStep(0.72, 1.05, alignment(slope, lamp * 0.85));
    return material.lit(ambient + (1 - ambient) * diffuse, gloss * facing * facing);
}

void castShadow(Canvas& canvas, const Box& box, double height, double darkness)
{
    // A wide, fainter shadow far from the box, then a tight, darker one close to it. Both move
    // away from the lamp, and the height must not be zero, as it sets the blur.
    canvas.glow(box.moved(-towardsLamp * height * 0.8), palette::black.faded(darkness * 0.6), height * 1.2);
    canvas.glow(box.moved(-towardsLamp * height * 0.25), palette::black.faded(darkness), height * 0.4);
}

void drawRaised(Canvas& canvas, const Box& box, const Surface& surface, double chamfer, double gloss)
{
    canvas.fill(box, [&](QPointF point) {
        // 0 on the flat top and 1 on the chamfer, with a blend one pixel wide between them. The
        // chamfer leans outwards by a slope of 1, which is 45 degrees.
        const double onChamfer = 1 - canvas.coverage(box.distance(point) + chamfer);
        const Ink flat = surface(point);
        return onChamfer > 0 ? flat.towards(lightOn(flat, box.outward(point), gloss), onChamfer) : flat;
    });
}

void drawRecess(Canvas& canvas, const Box& box, const Surface& floor, double depth)
{
    // Goes first: the floor then covers this shifted copy except for a sliver along the lower lip.
    canvas.fill(box.moved({0, 1}), palette::white.faded(0.09));
    // The recess moved away from the lamp. Points near the upper wall lie outside it and darken to
    // as little as 0.3 of the floor's light.
    const Box sunlit = box.moved(-towardsLamp * depth * 0.6);
    canvas.fill(box, [&](QPointF point) {
        return floor(point).lit(1 - 0.7 * smoothStep(-depth, depth * 0.5, sunlit.distance(point)));
    });
}

Surface plain(Ink material)
{
    return [material](QPointF) { return material; };
}

Surface coated(Ink material, const QRectF& area, double falloff)
{
    return [=](QPointF point) {
        const double down = (point.y() - area.top()) / area.height();
        // At two pixels to the editor's one, the 0.25 keeps samples off the halves where rounding
        // would switch cells.
        return material.lit(1 + falloff * (0.5 - down), 0.005 * noise(point.x() * 2 + 0.25, point.y() * 2 + 0.25));
    };
}

Surface brushed(Ink material, const QRectF& area)
{
    return [=](QPointF point) {
        const double row = std::floor(point.y() * 2);
        // Long streaks, shifted by a random start in each half pixel row, plus shorter ones at
        // half strength. The 999 takes the short ones from other rows of the noise.
        const double grain = streak(point.x() / 45 + noise(7, row), row) + 0.5 * streak(point.x() / 6, row + 999);
        const double down = (point.y() - area.top()) / area.height();
        const double across = (point.x() - area.center().x()) / area.width() - 0.2 * towardsLamp.x();
        return material.lit(1.045 - 0.11 * down - 0.2 * across * across + 0.007 * grain);
    };
}

Surface spun(Ink material, QPointF centre, double radius, double sheen)
{
    return [=](QPointF point) {
        const QPointF offset = point - centre;
        const double distance = std::max(length(offset), 1e-6);
        const double lampward = QPointF::dotProduct(offset, towardsLamp);
        const double along = std::abs(lampward) / distance;
        // Strong along the lamp's axis on both sides of the centre, with a weaker glow across it.
        // The last factor fades the fans within 2 of the centre, where the direction changes
        // abruptly.
        const double fan = (std::pow(along, 7) + 0.3 * std::pow(1 - along, 3)) * smoothStep(0, 2, distance);
        const double grooves = streak(distance * 2.2, 3);
        return material.lit(0.8 + 0.26 * fan + 0.1 * lampward / radius + 0.018 * grooves,
                            sheen * fan * (1 + 0.35 * lampward / radius + 0.15 * grooves));
    };
}

} // namespace art

/*
 * Turns an `Arc` into coloured triangles. The sweep is cut into equal steps of angle; a spoke with
 * an inner and an outer vertex is computed at both ends of a step, and one or two triangles join
 * them. `vertexCount` and `assign_arc` take the number of steps from the same function, so a
 * buffer sized by the first fits the second. Since `assign_arc` answers the next free triangle,
 * several arcs can be chained in one buffer.
 */
#include <quick/Arc.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace kv::quick {
namespace {

using Vertex = QSGGeometry::ColoredPoint2D;

constexpr float radiansPerDegree = 0.017453292f;
constexpr float mostSegments = 1 << 20;

void require(bool condition, const char* complaint)
{
    if (!condition)
        throw std::domain_error(std::string("kv::quick::assign_arc: Provided ") + complaint);
}

void checkRadii(const Arc& arc)
{
    require(arc.startInnerRadius >= 0, "'startInnerRadius' value is invalid, must be greater than or equal to 0");
    require(arc.endInnerRadius >= 0, "'endInnerRadius' value is invalid, must be greater than or equal to 0");
    require(arc.startInnerRadius <= arc.startOuterRadius,
            "'startInnerRadius' and 'startOuterRadius' values are invalid, 'startInnerRadius' must be less than or "
            "equal to 'startOuterRadius'");
    require(arc.endInnerRadius <= arc.endOuterRadius,
            "'endInnerRadius' and 'endOuterRadius' values are invalid, 'endInnerRadius' must be less than or equal "
            "to 'endOuterRadius'");
}

// Signed and not wrapped: from 0 to 720 degrees goes round twice, and an end below the start runs
// counter-clockwise.
float sweepOf(const Arc& arc)
{
    return arc.endAngle * radiansPerDegree - arc.startAngle * radiansPerDegree;
}

int segmentsOf(const Arc& arc)
{
    const float sweep = sweepOf(arc);
    // The longer end decides. From 0 to 90 degrees with outer radii of 100, the length is 157.08
    // and gives 158 segments, which are 948 vertices for a ring or 474 for a pie slice.
    const float outerLength = std::max(std::abs(sweep * arc.startOuterRadius), std::abs(sweep * arc.endOuterRadius));
    const float count = arc.segmentCount ? float(*arc.segmentCount) : std::ceil(outerLength);
    // Tested while still a float, because converting a NaN or an out-of-range float to int is
    // undefined. A NaN fails the comparison.
    require(count >= 0 && count <= mostSegments, "'segmentCount' value is invalid, must be from 0 to 1048576");
    return int(count);
}

/// Where the arc crosses one angle.
struct Spoke {
    Vertex inner;
    Vertex outer;
    bool reachesOrigin;
};

Spoke spokeAt(const Arc& arc, float fraction, float angle)
{
    const auto vertexAt = [&](float radius, const QColor& color) {
        // Qt Quick blends vertex colours as premultiplied: red 255 with alpha 128 becomes red 128
        // with alpha 128.
        const QRgb rgba = qPremultiply(color.rgba());
        Vertex vertex{};
        // With y growing downwards, adding the sine makes angles run clockwise: 90 degrees lies
        // below the origin.
        vertex.set(arc.originX + radius * std::cos(angle), arc.originY + radius * std::sin(angle), uchar(qRed(rgba)),
                   uchar(qGreen(rgba)), uchar(qBlue(rgba)), uchar(qAlpha(rgba)));
        return vertex;
    };
    const float inner = arc.startInnerRadius + fraction * (arc.endInnerRadius - arc.startInnerRadius);
    const float outer = arc.startOuterRadius + fraction * (arc.endOuterRadius - arc.startOuterRadius);
    return {vertexAt(inner, arc.innerColor), vertexAt(outer, arc.outerColor), inner <= 0};
}

} // namespace

int vertexCount(const Arc& arc)
{
    // One end with an inner radius already needs two triangles for each segment.
    const bool pieSlice = arc.startInnerRadius <= 0 && arc.endInnerRadius <= 0;
    return segmentsOf(arc) * (pieSlice ? 3 : 6);
}

int assign_arc(std::span<Vertex> vertices, int index, const Arc& arc)
{
    require(index >= 0, "'index' value is invalid, must be greater than or equal to 0");
    checkRadii(arc);
    // Widened before the multiplication, so a large `index` cannot overflow an int.
    require(3 * std::size_t(index) + vertexCount(arc) <= vertices.size(), "'vertices' has no room for the arc");

    const auto addTriangle = [&](std::initializer_list<Vertex> corners) {
        std::ranges::copy(corners, vertices.begin() + 3 * index++);
    };
    const int segments = segmentsOf(arc);
    for (int segment = 0; segment < segments; ++segment) {
        const float step = sweepOf(arc) / float(segments);
        const float fraction = float(segment) / float(segments);
        const float angle = arc.startAngle * radiansPerDegree + float(segment) * step;
        const Spoke from = spokeAt(arc, fraction, angle);
        const Spoke to = spokeAt(arc, fraction + 1 / float(segments), angle + step);

        addTriangle({from.inner, from.outer, to.outer});
        // When both inner vertices coincide in the origin, this second triangle would have no
        // area.
        if (!from.reachesOrigin || !to.reachesOrigin)
            addTriangle({to.outer, to.inner, from.inner});
    }
    return index;
}

} // namespace kv::quick

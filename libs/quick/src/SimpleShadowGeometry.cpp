/*
 * Builds a shadow from four rounded corners, four edges and a middle piece, in a buffer of fixed
 * size. fill() turns the size, radius and blur into four corner centres and two radii, and
 * ShadowWriter then writes the pieces through one advancing pointer. Alpha runs from the colour's
 * own value at the solid radius down to 0 at the clear one.
 */
#include "SimpleShadowGeometry.h"

#include <QVector2D>
#include <QtMath>

#include <algorithm>
#include <array>

namespace kv::quick {
namespace {

using Vertex = QSGGeometry::ColoredPoint2D;

constexpr int cornerCount = 4;
constexpr int segmentsPerCorner = 8;
constexpr int directionCount = cornerCount * segmentsPerCorner;
// Each direction takes one solid triangle and a two-triangle fading quad, each edge two quads, and
// the middle one: 32 * 3 + 4 * 4 + 2 = 114. ShadowWriter has no bounds check, so a change to its
// pieces must be matched here.
constexpr int triangleCount = directionCount * 3 + cornerCount * 4 + 2;

/// Unit vectors around the circle, clockwise on the screen from the one that points left.
QVector2D direction(int index)
{
    static const auto table = [] {
        std::array<QVector2D, directionCount> directions;
        for (int i = 0; i < directionCount; ++i) {
            // Index 0 gives (-1, 0), left; index 8 gives (0, -1), which is up because y grows
            // downwards.
            const float angle = qDegreesToRadians(-90.0f - float(i) * 360.0f / directionCount);
            directions[i] = {std::sin(angle), std::cos(angle)};
        }
        return directions;
    }();
    // The last corner and the last edge ask for index 32, which wraps to 0 and closes the outline.
    return table[index % directionCount];
}

/// Writes a shadow's pieces one after the other. A piece is solid up to `solidRadius` from the centres of its corners,
/// and has faded out at `clearRadius`.
struct ShadowWriter {
    void corner(QVector2D centre, int firstDirection)
    {
        for (int index = firstDirection; index < firstDirection + segmentsPerCorner; ++index) {
            const QVector2D from = direction(index);
            const QVector2D to = direction(index + 1);
            triangle(solid(centre), solid(centre, from), solid(centre, to));
            quad(solid(centre, from), clear(centre, from), clear(centre, to), solid(centre, to));
        }
    }

    void edge(QVector2D from, QVector2D to, QVector2D outwards)
    {
        quad(solid(from), solid(from, outwards), solid(to, outwards), solid(to));
        quad(solid(from, outwards), clear(from, outwards), clear(to, outwards), solid(to, outwards));
    }

    void quad(Vertex a, Vertex b, Vertex c, Vertex d)
    {
        triangle(a, b, c);
        triangle(c, d, a);
    }

    void triangle(Vertex a, Vertex b, Vertex c) { next = std::ranges::copy(std::array{a, b, c}, next).out; }

    // Without a direction this is the corner's centre itself.
    Vertex solid(QVector2D centre, QVector2D outwards = {}) const
    {
        return vertex(centre + solidRadius * outwards, color.alpha());
    }

    Vertex clear(QVector2D centre, QVector2D outwards) const { return vertex(centre + clearRadius * outwards, 0); }

    Vertex vertex(QVector2D at, int alpha) const
    {
        return {at.x(), at.y(), uchar(color.red()), uchar(color.green()), uchar(color.blue()), uchar(alpha)};
    }

    Vertex* next;
    float solidRadius;
    float clearRadius;
    QColor color;
};

} // namespace

SimpleShadowGeometry::SimpleShadowGeometry() : QSGGeometry(defaultAttributes_ColoredPoint2D(), 3 * triangleCount)
{
    // Zeroed vertices make empty triangles, so there is nothing to see before the first fill().
    std::fill_n(vertexDataAsColoredPoint2D(), vertexCount(), Vertex{});
}

void SimpleShadowGeometry::fill(QSizeF size, float radius, float blurRadius, const QColor& color)
{
    const auto width = float(size.width());
    const auto height = float(size.height());
    const float shorterSide = std::min(width, height);
    // The blur is split evenly across the outline. For 100 by 60 with radius 10 and blur 8,
    // halfBlur is 4 and inset 10, so the shadow is solid to 6 and clear at 14, which reaches 4
    // beyond the item.
    const float halfBlur = std::min(std::max(blurRadius, 0.0f), shorterSide) * 0.5f;
    // At most half the shorter side, so that opposite centres can meet but not cross.
    const float inset = std::min(std::max(radius, 0.0f), shorterSide * 0.5f);
    const std::array<QVector2D, cornerCount> centres{
        {{inset, inset}, {width - inset, inset}, {width - inset, height - inset}, {inset, height - inset}}};

    ShadowWriter writer{.next = vertexDataAsColoredPoint2D(),
                        .solidRadius = std::max(inset - halfBlur, 0.0f),
                        .clearRadius = inset + halfBlur,
                        .color = color};
    // The centres run clockwise from the top left, as the directions do, so corner 0 sweeps from
    // left to up.
    for (int corner = 0; corner < cornerCount; ++corner)
        writer.corner(centres[corner], corner * segmentsPerCorner);
    // An edge faces the direction where its first corner ends: edge 0, the top one, uses index 8,
    // which is up.
    for (int edge = 0; edge < cornerCount; ++edge)
        writer.edge(centres[edge], centres[(edge + 1) % cornerCount], direction((edge + 1) * segmentsPerCorner));
    writer.quad(writer.solid(centres[0]), writer.solid(centres[1]), writer.solid(centres[2]), writer.solid(centres[3]));
}

} // namespace kv::quick

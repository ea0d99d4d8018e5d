#pragma once

#include <QColor>
#include <QSGGeometry>

#include <optional>
#include <span>

namespace kv::quick {

/// A ring segment or a pie slice, in pixels, whose radii may change from its start to its end. Any thread.
struct Arc {
    float originX = 0;
    float originY = 0;
    float startAngle = 0; ///< Degrees, clockwise from the direction to the right.
    float endAngle = 0;
    float startInnerRadius = 0;
    float startOuterRadius = 0;
    float endInnerRadius = 0;
    float endOuterRadius = 0;
    QColor innerColor{0, 0, 0, 0};
    QColor outerColor{0, 0, 0, 0};
    std::optional<int> segmentCount; ///< Unset, the arc has one segment for each pixel of its outer edge.
};

/// The room that `assign_arc` needs. Throws `std::domain_error` for a negative or an absurdly large segment count.
int vertexCount(const Arc& arc);

/// Writes the arc's triangles from triangle `index` on, and answers the index after the last. Throws
/// `std::domain_error`, before it writes anything, when the arc is not valid or does not fit.
int assign_arc(std::span<QSGGeometry::ColoredPoint2D> vertices, int index, const Arc& arc);

} // namespace kv::quick

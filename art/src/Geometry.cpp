/*
 * Describes shapes in two ways: a box tells how far a point lies from its outline, for shading
 * point by point, and the free functions build paths for filling and stroking. The outward
 * direction of a box is derived from its distance, and spokes and polygons are built on polylines.
 */
#include "Geometry.h"

namespace art {

Box Box::around(QPointF centre, QSizeF size, double radius)
{
    return {{centre - QPointF(size.width(), size.height()) / 2, size}, radius};
}

Box Box::grown(double margin) const
{
    return {rect.adjusted(-margin, -margin, margin, margin), std::max(0.0, radius + margin)};
}

double Box::distance(QPointF point) const
{
    const QPointF offset = point - rect.center();
    // Measured from the inner rectangle that joins the centres of the corners. Beyond it in both
    // directions the corner's circle counts, elsewhere the nearer straight side. For a 10 by 4 box
    // with radius 1, the middle of the right side has x = 1 and y = -1, so its distance is 1 - 1 =
    // 0.
    const double x = std::abs(offset.x()) - rect.width() / 2 + radius;
    const double y = std::abs(offset.y()) - rect.height() / 2 + radius;
    return (x > 0 && y > 0 ? length({x, y}) : std::max(x, y)) - radius;
}

QPointF Box::outward(QPointF point) const
{
    constexpr QPointF right(0.01, 0);
    constexpr QPointF down(0, 0.01);
    // Central differences of the distance. Where they cancel, as at the centre of a box, the lower
    // limit on the length avoids a division by zero.
    const QPointF slope(distance(point + right) - distance(point - right),
                        distance(point + down) - distance(point - down));
    return slope / std::max(length(slope), 1e-9);
}

QPainterPath Box::path() const
{
    QPainterPath outline;
    outline.addRoundedRect(rect, radius, radius);
    return outline;
}

QPainterPath polyline(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    path.addPolygon(QList<QPointF>(points));
    return path;
}

QPainterPath polygon(std::initializer_list<QPointF> points)
{
    QPainterPath path = polyline(points);
    path.closeSubpath();
    return path;
}

QPainterPath arc(QPointF centre, double radius, double fromDegrees, double toDegrees)
{
    // Short chords from a fixed start, so that a longer arc repeats a shorter one's pixels: sheets compress far better.
    const double step = toDegrees < fromDegrees ? -3 : 3;
    QPainterPath path(centre + radius * heading(fromDegrees));
    // Stops short of the end, which the line after the loop meets exactly: 0 to 10 degrees goes
    // through 3, 6 and 9, then 10.
    for (int chord = 1; chord < (toDegrees - fromDegrees) / step; ++chord)
        path.lineTo(centre + radius * heading(fromDegrees + chord * step));
    path.lineTo(centre + radius * heading(toDegrees));
    return path;
}

QPainterPath spoke(QPointF centre, double degrees, double fromRadius, double toRadius)
{
    return polyline({centre + fromRadius * heading(degrees), centre + toRadius * heading(degrees)});
}

QPainterPath graph(const QRectF& area, const std::function<double(double)>& function)
{
    // Eight points to a pixel of width. The count is also a divisor, so the area must be at least
    // an eighth of a pixel wide.
    const int segments = static_cast<int>(area.width() * 8);
    QPolygonF points;
    for (int index = 0; index <= segments; ++index) {
        const double x = static_cast<double>(index) / segments;
        points << QPointF(area.left() + x * area.width(), area.center().y() - function(x) * area.height() / 2);
    }
    QPainterPath path;
    path.addPolygon(points);
    return path;
}

} // namespace art

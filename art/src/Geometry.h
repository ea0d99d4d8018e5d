#pragma once

#include <QPainterPath>
#include <QPointF>
#include <QRectF>

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <numbers>

/// Shapes in the editor's pixels at 100 percent. Angles are degrees, clockwise from twelve o'clock.
namespace art {

constexpr double fullTurn = 2 * std::numbers::pi;

inline double length(QPointF vector)
{
    return std::sqrt(QPointF::dotProduct(vector, vector));
}

inline QPointF heading(double degrees)
{
    return {std::sin(degrees * fullTurn / 360), -std::cos(degrees * fullTurn / 360)};
}

/// Rises smoothly from 0 at `from` to 1 at `to`, which may be the smaller of the two.
inline double smoothStep(double from, double to, double x)
{
    const double t = std::clamp((x - from) / (to - from), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

/// A rectangle with round corners; with a radius of half its side, a disc.
struct Box {
    QRectF rect;
    double radius = 0;

    static Box around(QPointF centre, QSizeF size, double radius);
    static Box disc(QPointF centre, double radius) { return around(centre, {2 * radius, 2 * radius}, radius); }

    Box grown(double margin) const;
    Box moved(QPointF offset) const { return {rect.translated(offset), radius}; }

    /// How far the point lies outside the outline; negative inside.
    double distance(QPointF point) const;
    /// The unit vector that points outwards through the nearest piece of the outline.
    QPointF outward(QPointF point) const;
    QPainterPath path() const;
};

QPainterPath polyline(std::initializer_list<QPointF> points);
QPainterPath polygon(std::initializer_list<QPointF> points);
QPainterPath arc(QPointF centre, double radius, double fromDegrees, double toDegrees);
QPainterPath spoke(QPointF centre, double degrees, double fromRadius, double toRadius);

/// The graph of a function that maps 0 to 1 (left to right) onto -1 to 1 (bottom to top).
QPainterPath graph(const QRectF& area, const std::function<double(double)>& function);

} // namespace art

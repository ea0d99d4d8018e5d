#pragma once

#include "Geometry.h"
#include "Ink.h"

#include <QImage>

#include <functional>

namespace art {

/// The colour of a material at a point.
using Surface = std::function<Ink(QPointF)>;

/// A picture being drawn, addressed in the editor's pixels whatever its resolution. One thread at a time.
class Canvas {
public:
    /// Transparent, with `density` pixels to each of the editor's.
    Canvas(QSize size, int density);

    QRectF bounds() const { return {QPointF(), QSizeF(pixels.size()) / density}; }
    const QImage& image() const { return pixels; }

    /// How much of the pixel is covered whose centre lies `distance` outside an outline.
    double coverage(double distance) const { return std::clamp(0.5 - distance * density, 0.0, 1.0); }

    void fill(const QPainterPath& path, Ink ink);
    void stroke(const QPainterPath& path, Ink ink, double width, Qt::PenCapStyle cap = Qt::RoundCap);
    void erase(const QPainterPath& path);

    /// Lays the surface over every pixel of the area.
    void shade(const QRectF& area, const Surface& surface);
    void fill(const Box& box, const Surface& surface);
    void fill(const Box& box, Ink ink);
    /// The box with an edge that fades over `blur` to either side: a shadow or a halo.
    void glow(const Box& box, Ink ink, double blur);

private:
    int density;
    QImage pixels;
};

} // namespace art

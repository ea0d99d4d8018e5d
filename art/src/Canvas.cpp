/*
 * Draws into one premultiplied image by two routes. Paths go through a short-lived QPainter that
 * scales editor units to pixels; boxes and materials go through shade, which asks for an ink at a
 * pixel's centre and blends it in directly. The box fills and the glow reduce to shade by turning
 * the distance from the outline into alpha. Later calls lie over earlier ones, so callers draw
 * from back to front.
 */
#include "Canvas.h"

#include <QPainter>

namespace art {
namespace {

class SmoothPainter : public QPainter {
public:
    SmoothPainter(QImage& image, int density) : QPainter(&image)
    {
        setRenderHint(Antialiasing);
        scale(density, density);
    }
};

QRgb over(Ink ink, QRgb below)
{
    // The pixel below is premultiplied, so the top is multiplied by alpha here and the bottom is
    // not multiplied again: red 1 at alpha 0.5 over a transparent pixel gives 128 in both red and
    // alpha.
    const double alpha = std::min(ink.alpha, 1.0);
    const auto blend = [alpha](double top, int bottom) {
        return qRound(std::clamp(top, 0.0, 1.0) * 255 * alpha + bottom * (1 - alpha));
    };
    return qRgba(blend(ink.red, qRed(below)), blend(ink.green, qGreen(below)), blend(ink.blue, qBlue(below)),
                 blend(1, qAlpha(below)));
}

} // namespace

Canvas::Canvas(QSize size, int density) : density(density), pixels(size * density, QImage::Format_ARGB32_Premultiplied)
{
    pixels.fill(Qt::transparent);
}

void Canvas::fill(const QPainterPath& path, Ink ink)
{
    SmoothPainter(pixels, density).fillPath(path, ink.color());
}

void Canvas::stroke(const QPainterPath& path, Ink ink, double width, Qt::PenCapStyle cap)
{
    // Filling the outline keeps thin lines away from the painter's coarser hairline drawing.
    const Qt::PenJoinStyle join = cap == Qt::RoundCap ? Qt::RoundJoin : Qt::MiterJoin;
    QPainterPathStroker stroker(QPen(Qt::black, width, Qt::SolidLine, cap, join));
    stroker.setCurveThreshold(0.02);
    fill(stroker.createStroke(path), ink);
}

void Canvas::erase(const QPainterPath& path)
{
    SmoothPainter painter(pixels, density);
    // Takes away what is there in proportion to the source's alpha, so the black below counts for
    // its opacity, not its colour.
    painter.setCompositionMode(QPainter::CompositionMode_DestinationOut);
    painter.fillPath(path, Qt::black);
}

void Canvas::shade(const QRectF& area, const Surface& surface)
{
    // Rounded outwards to include partly touched pixels, then clipped, since the rows must not be
    // written outside the image.
    const QRect covered = QRectF(area.topLeft() * density, area.size() * density).toAlignedRect() & pixels.rect();
    for (int y = covered.top(); y <= covered.bottom(); ++y) {
        auto* const row = reinterpret_cast<QRgb*>(pixels.scanLine(y));
        for (int x = covered.left(); x <= covered.right(); ++x) {
            const Ink ink = surface(QPointF(x + 0.5, y + 0.5) / density);
            if (ink.alpha > 0)
                row[x] = over(ink, row[x]);
        }
    }
}

void Canvas::fill(const Box& box, const Surface& surface)
{
    // Coverage ends half a pixel outside the outline, so a margin of 1 holds the soft edge.
    shade(box.grown(1).rect, [&](QPointF point) {
        const double covered = coverage(box.distance(point));
        return covered > 0 ? surface(point).faded(covered) : Ink();
    });
}

void Canvas::fill(const Box& box, Ink ink)
{
    fill(box, [ink](QPointF) { return ink; });
}

void Canvas::glow(const Box& box, Ink ink, double blur)
{
    // Half strength on the outline itself and nothing at `blur` outside it. The blur is a divisor
    // and must not be zero.
    shade(box.grown(blur).rect, [&](QPointF point) { return ink.faded(smoothStep(blur, -blur, box.distance(point))); });
}

} // namespace art

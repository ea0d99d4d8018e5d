#include "Mesh.h"

#include "Geometry.h"
#include "Lettering.h"

#include <QLineF>
#include <QPen>
#include <QTransform>

#include <set>

namespace art {
namespace {

double xAt(const QLineF& edge, double y)
{
    return edge.x1() + edge.dx() * (y - edge.y1()) / edge.dy();
}

/// The outline of the shape, as edges that do not cross.
std::vector<QLineF> edgesOf(const QPainterPath& shape)
{
    std::vector<QLineF> edges;
    for (const QPolygonF& ring : shape.simplified().toSubpathPolygons()) {
        for (qsizetype index = 0; index < ring.size(); ++index)
            edges.emplace_back(ring[index], ring[(index + 1) % ring.size()]);
    }
    return edges;
}

/// Cuts the shape at the height of every corner; within such a band it consists of trapezoids.
std::vector<QPolygonF> trapezoidsOf(const std::vector<QLineF>& edges)
{
    std::set<double> cuts;
    for (const QLineF& edge : edges)
        cuts.insert(edge.y1());

    std::vector<QPolygonF> trapezoids;
    double top = *cuts.begin();
    for (const double bottom : cuts) {
        if (bottom - top < 1e-6)
            continue;
        const double middle = (top + bottom) / 2;
        std::vector<QLineF> sides;
        std::ranges::copy_if(edges, std::back_inserter(sides),
                             [middle](const QLineF& edge) { return (edge.y1() < middle) != (edge.y2() < middle); });
        std::ranges::sort(sides, {}, [middle](const QLineF& edge) { return xAt(edge, middle); });
        for (std::size_t left = 0; left + 1 < sides.size(); left += 2) {
            trapezoids.push_back({{xAt(sides[left], top), top},
                                  {xAt(sides[left + 1], top), top},
                                  {xAt(sides[left + 1], bottom), bottom},
                                  {xAt(sides[left], bottom), bottom}});
        }
        top = bottom;
    }
    return trapezoids;
}

QPainterPath wordmarkAcrossTheSquare()
{
    QPainterPath shape = wordmark().name;
    shape.addPath(wordmark().model);
    const QRectF bounds = shape.boundingRect();
    const double scale = 2 / bounds.width();
    return QTransform::fromScale(scale, scale).map(shape.translated(-bounds.center()));
}

QPainterPath threeDotsInARow()
{
    // Flattening the curves of a disc this small would leave an octagon.
    constexpr int corners = 32;
    QPainterPath dots;
    for (const double x : {-0.7, 0.0, 0.7}) {
        QPolygonF dot;
        for (int corner = 0; corner < corners; ++corner)
            dot << QPointF(x, 0) + 0.25 * heading(360.0 * corner / corners);
        dots.addPolygon(dot);
        dots.closeSubpath();
    }
    return dots;
}

QPainterPath checkmark()
{
    QPainterPathStroker stroker(QPen(Qt::black, 0.3, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    return stroker.createStroke(polyline({{-0.8, 0.05}, {-0.3, 0.55}, {0.8, -0.55}}));
}

} // namespace

QByteArray Mesh::toObj() const
{
    QByteArray vertices;
    QByteArray faces;
    int first = 1;
    for (const QPolygonF& trapezoid : trapezoidsOf(edgesOf(shape))) {
        for (const QPointF corner : trapezoid)
            vertices += QString::asprintf("v %.6f %.6f 0\n", corner.x(), corner.y()).toLatin1();
        for (const int second : {first + 1, first + 2})
            faces += QString::asprintf("f %d %d %d\n", first, second, second + 1).toLatin1();
        first += 4;
    }
    return vertices + faces;
}

std::vector<Mesh> meshes()
{
    return {
        {"MainComponent/resources/KV_TESSARO-ZR_Logo", wordmarkAcrossTheSquare()},
        {"FXFCommon/resources/KV_logo", makersMark()},
        // It points left and fills half of its square, which the header's offsets allow for.
        {"FXFCommon/resources/arrow", polygon({{-1, 0}, {0, -1}, {0, 1}})},
        // The frame's library carries these two for every product, though this one's scenes show neither.
        {"FXFCommon/resources/KV_dots", threeDotsInARow()},
        {"FXFCommon/resources/checkmark", checkmark()},
    };
}

} // namespace art

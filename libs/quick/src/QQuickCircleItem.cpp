#include <quick/QQuickCircleItem.h>

#include "GradientMaterialNode.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>

namespace kv::quick {
namespace {

/// A strip that zig-zags from the left edge to the right one, between the lower and the upper half of the circle.
class CircleNode : public GradientMaterialNode {
public:
    CircleNode() : GradientMaterialNode(QSGGeometry::DrawTriangleStrip) {}

    void setVertexCount(int wanted)
    {
        const int count = wanted + wanted % 2;
        if (count == geometry()->vertexCount())
            return;
        resize(count);
        if (count == 0)
            return;

        constexpr float pi = std::numbers::pi_v<float>;
        place(0, 0, 0.5f);
        for (int pair = 0; pair < (count - 2) / 2; ++pair) {
            const float angle = float(pair) * 2 * pi / float(count) - pi / 2;
            const float x = (std::sin(angle) + 1) / 2;
            place(2 * pair + 1, x, (std::cos(angle) + 1) / 2);
            place(2 * pair + 2, x, (1 - std::cos(angle)) / 2);
        }
        place(count - 1, 1, 0.5f);
    }
};

/// A power of two, so that most changes of size keep the vertices.
int vertexCountFor(double diameter, int oversampling)
{
    constexpr double verticesPerPixel = 4;
    constexpr double mostVertices = 1 << 20;
    const double wanted = std::trunc(diameter) * oversampling * verticesPerPixel;
    return wanted > 0 ? int(std::bit_ceil(unsigned(std::min(wanted, mostVertices)))) : 0;
}

} // namespace

void QQuickCircleItem::setOversamplingFactor(int value)
{
    if (assignIfChanged(oversampling, value)) {
        markSize();
        emit oversamplingFactorChanged();
    }
}

QSGNode* QQuickCircleItem::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*)
{
    auto* shape = shapeUnder<CircleNode>(oldNode);
    if (shape == nullptr)
        shape = new CircleNode;
    shape->setVertexCount(vertexCountFor(std::max(width(), height()), oversampling));
    return updateGradientMaterialNode(oldNode, shape);
}

} // namespace kv::quick

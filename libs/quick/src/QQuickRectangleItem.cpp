/*
 * Fills the item with two triangles that share a diagonal, laid out once in a unit square.
 * updateGradientMaterialNode stretches them to the item's size, so a resize leaves the four
 * vertices alone.
 */
#include <quick/QQuickRectangleItem.h>

#include "GradientMaterialNode.h"

namespace kv::quick {
namespace {

class RectangleNode : public GradientMaterialNode {
public:
    RectangleNode() : GradientMaterialNode(QSGGeometry::DrawTriangleStrip)
    {
        resize(4);
        place(0, 0, 0);
        place(1, 0, 1);
        place(2, 1, 0);
        place(3, 1, 1);
    }
};

} // namespace

QSGNode* QQuickRectangleItem::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*)
{
    auto* shape = shapeUnder<RectangleNode>(oldNode);
    return updateGradientMaterialNode(oldNode, shape != nullptr ? shape : new RectangleNode);
}

} // namespace kv::quick

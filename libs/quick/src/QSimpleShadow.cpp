/*
 * Draws a soft shadow whose vertices are recomputed only after a change of size, radius, blur
 * radius or colour. Those signals set the dirty flag and request an update, and updatePaintNode
 * clears the flag as it refills the geometry.
 */
#include <quick/QSimpleShadow.h>

#include "SimpleShadowGeometry.h"
#include "VertexColorNode.h"

#include <utility>

namespace kv::quick {

QSimpleShadow::QSimpleShadow(QQuickItem* parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents);
    connect(this, &QSimpleShadow::radiusChanged, this, &QSimpleShadow::markDirty);
    connect(this, &QSimpleShadow::blurRadiusChanged, this, &QSimpleShadow::markDirty);
    connect(this, &QSimpleShadow::colorChanged, this, &QSimpleShadow::markDirty);
    connect(this, &QQuickItem::widthChanged, this, &QSimpleShadow::markDirty);
    connect(this, &QQuickItem::heightChanged, this, &QSimpleShadow::markDirty);
}

void QSimpleShadow::markDirty()
{
    dirty = true;
    update();
}

QSGNode* QSimpleShadow::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*)
{
    auto* node = static_cast<VertexColorNode*>(oldNode);
    if (node == nullptr) {
        node = new VertexColorNode(std::make_unique<SimpleShadowGeometry>());
        dirty = true;
    }
    if (std::exchange(dirty, false)) {
        // The cast holds because this method creates the node with a SimpleShadowGeometry. The
        // vertex count is fixed, so the buffer is rewritten in place and the scene graph must be
        // told.
        static_cast<SimpleShadowGeometry*>(node->geometry())->fill(size(), radius, blurRadius, color);
        node->markDirty(QSGNode::DirtyGeometry);
    }
    return node;
}

} // namespace kv::quick

/*
 * Draws an arc as coloured vertices that are rebuilt in full on each updatePaintNode call, in a
 * node that is kept between calls.
 */
#include <quick/QArc.h>

#include "VertexColorNode.h"

#include <stdexcept>

namespace kv::quick {

QArc::QArc(QQuickItem* parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents);
}

QVariant QArc::segmentCount() const
{
    return arc.segmentCount ? QVariant(*arc.segmentCount) : QVariant();
}

void QArc::setSegmentCount(const QVariant& value)
{
    bool isInteger = false;
    const int count = value.toInt(&isInteger);
    // A null value, or one that does not convert to an integer, clears the count; segmentCount()
    // then returns an invalid QVariant.
    change(arc.segmentCount, isInteger && !value.isNull() ? std::optional(count) : std::nullopt);
}

QSGNode* QArc::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*)
{
    auto* node = static_cast<VertexColorNode*>(oldNode);
    if (node == nullptr)
        node = new VertexColorNode(std::make_unique<QSGGeometry>(QSGGeometry::defaultAttributes_ColoredPoint2D(), 0));

    QSGGeometry& geometry = *node->geometry();
    try {
        // The buffer must have its final size before assign_arc gets a span over it. A
        // domain_error from either call leaves zero vertices, so nothing is drawn.
        geometry.allocate(vertexCount(arc));
        assign_arc({geometry.vertexDataAsColoredPoint2D(), std::size_t(geometry.vertexCount())}, 0, arc);
    } catch (const std::domain_error& error) {
        qWarning() << error.what();
        geometry.allocate(0);
    }
    // Without the second mark, an arc that was empty would stay unseen.
    node->markDirty(QSGNode::DirtyGeometry | QSGNode::DirtyMaterial);
    return node;
}

} // namespace kv::quick

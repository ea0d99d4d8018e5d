#pragma once

#include <quick/QQuickGradientMaterialItem.h>

namespace kv::quick {

/// A gradient item that fills its whole rectangle. GUI thread.
class QQuickRectangleItem : public QQuickGradientMaterialItem {
    Q_OBJECT

public:
    using QQuickGradientMaterialItem::QQuickGradientMaterialItem;

protected:
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*) override;
};

} // namespace kv::quick

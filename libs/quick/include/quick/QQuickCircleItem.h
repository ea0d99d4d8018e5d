#pragma once

#include <quick/QQuickGradientMaterialItem.h>

namespace kv::quick {

/// A gradient item that fills the ellipse inside its rectangle. GUI thread.
class QQuickCircleItem : public QQuickGradientMaterialItem {
    Q_OBJECT
    Q_PROPERTY(
        int oversamplingFactor READ oversamplingFactor WRITE setOversamplingFactor NOTIFY oversamplingFactorChanged)

public:
    using QQuickGradientMaterialItem::QQuickGradientMaterialItem;

    /// Multiplies the number of vertices, for an item that is shown scaled up.
    int oversamplingFactor() const { return oversampling; }
    void setOversamplingFactor(int value);

signals:
    void oversamplingFactorChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*) override;

private:
    int oversampling = 1;
};

} // namespace kv::quick

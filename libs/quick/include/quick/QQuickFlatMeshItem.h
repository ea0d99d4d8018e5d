#pragma once

#include <quick/QQuickGradientMaterialItem.h>

#include <QUrl>

namespace kv::quick {

/// The QML element FlatMesh: a gradient item whose shape is the `Mesh` in the file `source`. GUI thread.
class QQuickFlatMeshItem : public QQuickGradientMaterialItem {
    Q_OBJECT
    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY sourceChanged)

public:
    using QQuickGradientMaterialItem::QQuickGradientMaterialItem;

    QUrl source() const { return url; }
    void setSource(const QUrl& value);

signals:
    void sourceChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*) override;

private:
    QUrl url;
    bool meshDirty = false;
};

} // namespace kv::quick

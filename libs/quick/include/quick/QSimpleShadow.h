#pragma once

#include <QColor>
#include <QQuickItem>

namespace kv::quick {

/// The drop shadow of a rounded rectangle, whose soft edge straddles the item's outline. GUI thread.
class QSimpleShadow : public QQuickItem {
    Q_OBJECT
    Q_PROPERTY(float radius MEMBER radius NOTIFY radiusChanged)
    Q_PROPERTY(float blurRadius MEMBER blurRadius NOTIFY blurRadiusChanged)
    Q_PROPERTY(QColor color MEMBER color NOTIFY colorChanged)

public:
    explicit QSimpleShadow(QQuickItem* parent = nullptr);

signals:
    void radiusChanged();
    void blurRadiusChanged();
    void colorChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*) override;

private:
    void markDirty();

    float radius = 0;
    float blurRadius = 0;
    QColor color = Qt::black;
    bool dirty = false;
};

} // namespace kv::quick

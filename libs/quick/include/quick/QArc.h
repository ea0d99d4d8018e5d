/*
 * Exposes the fields of an `Arc` to QML as properties of a Qt Quick item. The getters read the one
 * stored `arc`, and the numeric and colour setters write it through `change`, which asks for a
 * repaint when a value differs. Before the next frame Qt Quick calls `updatePaintNode`, where the
 * collected writes take effect together. The item therefore needs no order among its setters.
 */
#pragma once

#include <quick/Arc.h>
#include <quick/assignIfChanged.h>

#include <QQuickItem>

namespace kv::quick {

/// An item that draws an `Arc`; one that is not valid is logged and draws nothing. Properties are written on the GUI
/// thread. A write repaints the item but emits no change signal.
class QArc : public QQuickItem {
    Q_OBJECT
    Q_PROPERTY(float originX READ originX WRITE setOriginX NOTIFY originXChanged)
    Q_PROPERTY(float originY READ originY WRITE setOriginY NOTIFY originYChanged)
    Q_PROPERTY(float startAngle READ startAngle WRITE setStartAngle NOTIFY startAngleChanged)
    Q_PROPERTY(float endAngle READ endAngle WRITE setEndAngle NOTIFY endAngleChanged)
    Q_PROPERTY(float startInnerRadius READ startInnerRadius WRITE setStartInnerRadius NOTIFY startInnerRadiusChanged)
    Q_PROPERTY(float endInnerRadius READ endInnerRadius WRITE setEndInnerRadius NOTIFY endInnerRadiusChanged)
    Q_PROPERTY(float startOuterRadius READ startOuterRadius WRITE setStartOuterRadius NOTIFY startOuterRadiusChanged)
    Q_PROPERTY(float endOuterRadius READ endOuterRadius WRITE setEndOuterRadius NOTIFY endOuterRadiusChanged)
    Q_PROPERTY(QColor innerColor READ innerColor WRITE setInnerColor NOTIFY innerColorChanged)
    Q_PROPERTY(QColor outerColor READ outerColor WRITE setOuterColor NOTIFY outerColorChanged)
    Q_PROPERTY(QVariant segmentCount READ segmentCount WRITE setSegmentCount NOTIFY segmentCountChanged)

public:
    explicit QArc(QQuickItem* parent = nullptr);

    float originX() const { return arc.originX; }
    float originY() const { return arc.originY; }
    float startAngle() const { return arc.startAngle; }
    float endAngle() const { return arc.endAngle; }
    float startInnerRadius() const { return arc.startInnerRadius; }
    float endInnerRadius() const { return arc.endInnerRadius; }
    float startOuterRadius() const { return arc.startOuterRadius; }
    float endOuterRadius() const { return arc.endOuterRadius; }
    QColor innerColor() const { return arc.innerColor; }
    QColor outerColor() const { return arc.outerColor; }
    // A QVariant rather than an int, because the count in `Arc` is optional and an int has no
    // value left for "unset".
    QVariant segmentCount() const;

    void setOriginX(float value) { change(arc.originX, value); }
    void setOriginY(float value) { change(arc.originY, value); }
    void setStartAngle(float value) { change(arc.startAngle, value); }
    void setEndAngle(float value) { change(arc.endAngle, value); }
    void setStartInnerRadius(float value) { change(arc.startInnerRadius, value); }
    void setEndInnerRadius(float value) { change(arc.endInnerRadius, value); }
    void setStartOuterRadius(float value) { change(arc.startOuterRadius, value); }
    void setEndOuterRadius(float value) { change(arc.endOuterRadius, value); }
    // QColor's comparison includes the colour model, so the same red given once as RGB and once as
    // HSV counts as a change and repaints.
    void setInnerColor(const QColor& value) { change(arc.innerColor, value); }
    void setOuterColor(const QColor& value) { change(arc.outerColor, value); }
    /// Anything that is no integer leaves the count to the arc's length.
    void setSegmentCount(const QVariant& value);

signals:
    void originXChanged();
    void originYChanged();
    void startAngleChanged();
    void endAngleChanged();
    void startInnerRadiusChanged();
    void endInnerRadiusChanged();
    void startOuterRadiusChanged();
    void endOuterRadiusChanged();
    void innerColorChanged();
    void outerColorChanged();
    void segmentCountChanged();

protected:
    // Qt Quick calls this on the render thread while the GUI thread is blocked, so it may read
    // `arc` without a lock. Outside this call the render thread must not touch the item.
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*) override;

private:
    // Compares before it stores, so a binding that yields the same value again costs no repaint.
    // `update()` only schedules: writing three properties in one event handler leads to one
    // paint-node update.
    template <typename Value>
    void change(Value& stored, const Value& value)
    {
        if (assignIfChanged(stored, value))
            update();
    }

    // May be invalid between two writes. Going from radii 0 and 0 to 40 and 50 with the inner one
    // first leaves 40 inside 0 for a moment, so the radii are checked by `assign_arc`, not by the
    // setters.
    Arc arc;
};

} // namespace kv::quick

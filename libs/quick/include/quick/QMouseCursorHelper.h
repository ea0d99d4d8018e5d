#pragma once

#include <QObject>
#include <QPointF>
#include <QVariant>

namespace kv::quick::support {

/// The QML singleton MouseCursorHelper. It hides the pointer and holds it in place while a control is dragged, so that
/// the edge of the screen never ends a drag. Whatever it hid, it shows again at the latest when it is destroyed.
/// GUI thread only.
class QMouseCursorHelper : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    ~QMouseCursorHelper() override;

    /// For the whole process. A touch screen's pointer cannot be held in place.
    static void setPointerFreezingEnabled(bool enabled);

    /// Freezes the pointer until `mouseArea` is released or destroyed, or another area takes over. Answers false, and
    /// leaves the pointer alone, when freezing is off or `mouseArea` is none.
    Q_INVOKABLE bool freezeAndHideMousePointerWhilePressed(const QVariant& mouseArea);

    /// Answers the movement since the last call in logical pixels, positive to the left and upwards.
    Q_INVOKABLE QPointF returnMousePointerToFrozenPosition(const QVariant& mouseArea) const;

    /// Positions are on the screen, in physical pixels.
    Q_INVOKABLE QPointF getMouseCursorPosition() const;
    Q_INVOKABLE void setMouseCursorPosition(QPointF point) const;

    Q_INVOKABLE void hideCursor();
    Q_INVOKABLE void showCursor();

signals:
    void frozenAndHiddenChanged();

private slots:
    void unhideMousePointerOnRelease();

private:
    void endFreeze();

    QObject* trackedArea = nullptr;
    QPointF frozenPosition;
    int openHides = 0;
};

} // namespace kv::quick::support

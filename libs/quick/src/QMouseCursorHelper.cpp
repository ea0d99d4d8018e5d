/*
 * Hides the mouse pointer while a mouse area is pressed and reports how far it has moved from
 * where it was frozen. A freeze starts with a press and ends through endFreeze, on release or when
 * another freeze begins.
 */
#include <quick/QMouseCursorHelper.h>

#include <windows/Cursor.h>
#include <windows/Dpi.h>

#include <utility>

namespace kv::quick::support {
namespace {

bool freezingDisabled = false;

double logicalPixelsPerPhysical()
{
    // At 144 DPI the product is 1.5, so one physical pixel is about 0.667 logical ones.
    constexpr float inchesPerLogicalPixel = 0.010416667f;
    return 1.0 / (float(GetDpiForSystem()) * inchesPerLogicalPixel);
}

} // namespace

QMouseCursorHelper::~QMouseCursorHelper()
{
    // Windows counts ShowCursor calls, so each hide still open needs its own show, or the pointer
    // would stay hidden after this object is gone.
    while (openHides > 0)
        showCursor();
}

void QMouseCursorHelper::setPointerFreezingEnabled(bool enabled)
{
    freezingDisabled = !enabled;
}

bool QMouseCursorHelper::freezeAndHideMousePointerWhilePressed(const QVariant& mouseArea)
{
    auto* area = mouseArea.value<QObject*>();
    if (freezingDisabled || area == nullptr)
        return false;

    // Ending an earlier freeze first keeps one open hide per freeze and drops the old area's
    // connections.
    endFreeze();
    // The area is known only as a QObject, so the signal is looked up by name at run time. If that
    // fails, nothing has been hidden yet.
    if (!connect(area, SIGNAL(pressedChanged()), this, SLOT(unhideMousePointerOnRelease())))
        return false;
    connect(area, &QObject::destroyed, this, &QMouseCursorHelper::endFreeze);
    trackedArea = area;
    frozenPosition = getMouseCursorPosition();
    hideCursor();
    return true;
}

QPointF QMouseCursorHelper::returnMousePointerToFrozenPosition(const QVariant&) const
{
    if (freezingDisabled)
        return {};
    const QPointF position = getMouseCursorPosition();
    setMouseCursorPosition(frozenPosition);
    // The sign is frozen minus current: a move from x = 100 to 130 at 144 DPI gives -20.
    return (frozenPosition - position) * logicalPixelsPerPhysical();
}

QPointF QMouseCursorHelper::getMouseCursorPosition() const
{
    POINT position{};
    GetCursorPos(&position);
    return QPoint(position.x, position.y);
}

void QMouseCursorHelper::setMouseCursorPosition(QPointF point) const
{
    SetCursorPos(int(point.x()), int(point.y()));
}

void QMouseCursorHelper::hideCursor()
{
    ShowCursor(FALSE);
    ++openHides;
}

void QMouseCursorHelper::showCursor()
{
    ShowCursor(TRUE);
    --openHides;
}

void QMouseCursorHelper::unhideMousePointerOnRelease()
{
    // pressedChanged also fires when a press begins, so the property decides.
    if (trackedArea != nullptr && !trackedArea->property("pressed").toBool())
        endFreeze();
}

void QMouseCursorHelper::endFreeze()
{
    // Clearing trackedArea first makes a second call do nothing, so a freeze is never shown twice.
    if (QObject* area = std::exchange(trackedArea, nullptr)) {
        area->disconnect(this);
        showCursor();
    }
}

} // namespace kv::quick::support

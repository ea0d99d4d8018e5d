/*
 * Opens the editor in a host view, finds the Qt window inside it and counts the frames that window
 * swaps. Tests then run scripts in the scene, search its visible items, and turn an item into a
 * pointer command by going from item to scene to screen coordinates.
 */
#include "OpenEditor.h"

#include <windows/Placement.h>

#include <QGuiApplication>
#include <QQmlContext>
#include <QQmlExpression>

namespace {

// The match is made by native handle: the parent of the wanted window wraps the host's HWND. The
// result is null if the window found there is not a Quick window.
QQuickWindow* windowInside(HWND parent)
{
    for (QWindow* window : QGuiApplication::allWindows()) {
        if (window->parent() != nullptr && window->parent()->winId() == reinterpret_cast<WId>(parent))
            return qobject_cast<QQuickWindow*>(window);
    }
    throw std::runtime_error("the host's window is empty");
}

// Depth first, an item before its children, and the first match wins. A hidden item ends the
// search of its whole branch.
QQuickItem* findBelow(QQuickItem& item, const char* property, const QVariant& value)
{
    if (!item.isVisible())
        return nullptr;
    if (item.property(property) == value)
        return &item;
    for (QQuickItem* child : item.childItems()) {
        if (QQuickItem* found = findBelow(*child, property, value))
            return found;
    }
    return nullptr;
}

} // namespace

// The window search needs the view's handle, so the view must be declared, and thus built, before
// the window pointer.
OpenEditor::OpenEditor(const host::Effect& effect, host::Instance& instance, POINT position)
    : hostView(std::make_unique<host::View>(effect, instance, host::ViewOptions{position})),
      qmlWindow(windowInside(hostView->window()))
{
    // The lambda holds its own share of the counter, so a late frame never writes to freed memory.
    // Without a receiver object it runs on the emitting thread, hence the atomic.
    QObject::connect(qmlWindow, &QQuickWindow::frameSwapped, [count = frames] { ++*count; });
}

bool OpenEditor::waitForFirstFrame() const
{
    return host::runMessagesUntil([this] { return framesDrawn() > 0; });
}

QVariant OpenEditor::evaluate(const QString& script) const
{
    // The root item's context is what makes the scene's names resolve in the script.
    QQmlExpression expression(qmlContext(&root()), &root(), script);
    QVariant result = expression.evaluate();
    if (expression.hasError())
        throw std::runtime_error(expression.error().toString().toStdString());
    return result;
}

QQuickItem* OpenEditor::findVisible(const char* property, const QVariant& value) const
{
    return findBelow(root(), property, value);
}

std::string OpenEditor::moveTo(const char* property, const QVariant& value) const
{
    const QQuickItem* item = findVisible(property, value);
    if (item == nullptr)
        throw std::runtime_error("nothing shows " + value.toString().toStdString());
    return moveTo(*item);
}

std::string OpenEditor::moveTo(const QQuickItem& item) const
{
    // A centre at 30, 40 in a client area that starts at 100, 100 gives 130, 140. This takes one
    // scene unit as one pixel and both windows as sharing their top left corner.
    const QPoint middle = item.mapToScene(item.boundingRect().center()).toPoint();
    POINT point{middle.x(), middle.y()};
    ClientToScreen(hostView->window(), &point);
    return "mousemove " + std::to_string(point.x) + ' ' + std::to_string(point.y);
}

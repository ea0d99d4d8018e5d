/*
 * Decides for each key whether the scene, the host or both get it, and marks key and mouse-button
 * input as delivered to Qt. Focus changes drive the grab: a newly focused item switches it on, and
 * it goes off when no item has the active focus. Presses that the scene does not accept go on to
 * the host, and their scan codes are kept so that the releases can follow.
 */
#include <qt/QuickWindow.h>

#include <qt/NativeHandle.h>

#include <uia/InputRoute.h>
#include <windows/Input.h>
#include <windows/Window.h>

#include <QQuickItem>

#include <string_view>

namespace kv::qt {

namespace {

bool isModifier(int key)
{
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Meta || key == Qt::Key_Alt;
}

/// Such an item holds native content, which may have the system's focus itself.
bool isHybridItem(const QObject& item)
{
    // Walks up the base classes, so that a type derived from a hybrid item counts as well.
    for (const QMetaObject* type = item.metaObject(); type != nullptr; type = type->superClass()) {
        if (std::string_view(type->className()).find("HybridItem") != std::string_view::npos)
            return true;
    }
    return false;
}

} // namespace

QuickWindow::QuickWindow(QWindow* parent) : QQuickWindow(parent)
{
    connect(this, &QQuickWindow::activeFocusItemChanged, this, &QuickWindow::followFocusItem);
}

QuickWindow::~QuickWindow()
{
    // The base moves the focus as it takes the scene down.
    disconnect(this, &QQuickWindow::activeFocusItemChanged, this, &QuickWindow::followFocusItem);
}

void QuickWindow::setKeyboardGrabEnabled(bool on, bool force)
{
    // The flag changes even when there is no native window yet; only the move of the system's
    // focus is left out.
    const bool wasOn = std::exchange(keyboardGrab, on);
    if (HWND native = nativeHandleOf(this); native != nullptr && on && (force || !wasOn))
        SetFocus(native);
}

bool QuickWindow::wasInputDelivered()
{
    return KV::UIA::InputRoute::wasDeliveredToQt();
}

void QuickWindow::resetInputDelivered()
{
    KV::UIA::InputRoute::reset();
}

void QuickWindow::keyPressEvent(QKeyEvent* event)
{
    KV::UIA::InputRoute::markDeliveredToQt();
    const bool forScene = sceneWantsKeys();
    if (forScene)
        QQuickWindow::keyPressEvent(event);
    // A modifier also goes on to the host when the scene has handled it, so that the host knows it
    // is down.
    if (!forScene || isModifier(event->key()))
        event->ignore();

    if (!event->isAccepted()) {
        forwardedKeys.insert(event->nativeScanCode());
        forwardToHost(*event);
    }
}

// An auto-repeat release is not forwarded and leaves its scan code in the set, where the final
// release still finds it.
void QuickWindow::keyReleaseEvent(QKeyEvent* event)
{
    KV::UIA::InputRoute::markDeliveredToQt();
    const bool forScene = sceneWantsKeys();
    if (forScene)
        QQuickWindow::keyReleaseEvent(event);
    else
        event->ignore();

    // The host gets the release of every press that it got, and none of those that went into a text field.
    if (!event->isAutoRepeat() && (forwardedKeys.remove(event->nativeScanCode()) || !forScene))
        forwardToHost(*event);
}

void QuickWindow::mousePressEvent(QMouseEvent* event)
{
    KV::UIA::InputRoute::markDeliveredToQt();
    QQuickWindow::mousePressEvent(event);
}

void QuickWindow::mouseReleaseEvent(QMouseEvent* event)
{
    KV::UIA::InputRoute::markDeliveredToQt();
    QQuickWindow::mouseReleaseEvent(event);
}

bool QuickWindow::nativeEvent(const QByteArray& type, void* message, qintptr* result)
{
    // With this message a dialog asks which keys a control wants. Claiming all of them keeps it
    // from using Tab, Enter or the arrows for itself.
    const auto* native = type == "windows_generic_MSG" ? static_cast<const MSG*>(message) : nullptr;
    if (native == nullptr || native->message != WM_GETDLGCODE)
        return QQuickWindow::nativeEvent(type, message, result);
    *result = DefWindowProcW(native->hwnd, native->message, native->wParam, native->lParam) | DLGC_WANTALLKEYS;
    return true;
}

bool QuickWindow::sceneWantsKeys() const
{
    // The content item is the scene's root; focus there means that no item of the scene proper has
    // it.
    return keyboardGrab && activeFocusItem() != contentItem();
}

void QuickWindow::forwardToHost(const QKeyEvent& event)
{
    // Without a parent that has a native window, the key goes nowhere.
    if (HWND host = nativeHandleOf(parent()))
        windows::forwardKey(host, event.type() == QEvent::KeyPress, event.nativeScanCode(), event.nativeModifiers());
}

void QuickWindow::followFocusItem()
{
    QQuickItem* item = activeFocusItem();
    if (item == nullptr) {
        keyboardGrab = false;
    } else if (item != lastFocusItem) {
        lastFocusItem = item;
        // An ordinary item pulls the system's focus here even if the grab was held. For a hybrid
        // item that is not forced, as it could take the focus from the item's native content.
        setKeyboardGrabEnabled(true, !isHybridItem(*item));
    }
}

} // namespace kv::qt

#pragma once

#include <QPointer>
#include <QQuickWindow>

namespace kv::qt {

/// The window of an editor's scene. It leaves the keyboard to the host, whose shortcuts must go on working, except
/// while it holds the grab and one of the scene's items has the focus. GUI thread only.
class QuickWindow : public QQuickWindow {
    Q_OBJECT

public:
    explicit QuickWindow(QWindow* parent = nullptr);
    ~QuickWindow() override;

    bool isKeyboardGrabEnabled() const noexcept { return keyboardGrab; }

    /// Taking the grab moves the system's focus here; with `force` also when the grab was already held.
    void setKeyboardGrabEnabled(bool on, bool force);

    /// Whether the last key or mouse-button input of the process went to such a window.
    static bool wasInputDelivered();
    static void resetInputDelivered();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool nativeEvent(const QByteArray& type, void* message, qintptr* result) override;

private:
    bool sceneWantsKeys() const;
    void forwardToHost(const QKeyEvent& event);
    void followFocusItem();

    bool keyboardGrab = false;
    QPointer<QObject> lastFocusItem;

    /// The scan codes of the keys that the host believes to be down.
    QSet<quint32> forwardedKeys;
};

} // namespace kv::qt

#pragma once

#include <uia/HybridContentHost.h>

#include <QPointer>
#include <QWindow>

namespace KV::UIA {
class Window;
}

namespace KV::AB {

class EditorQt;

/// Lets a hybrid content manager drive a QML editor's window. GUI thread only.
class EditorQtHybridContentHost final : public UIA::HybridContentHost {
public:
    explicit EditorQtHybridContentHost(EditorQt& owner) : owner(owner) {}

    /// The editor calls this for each window that it takes. With a manager, the window gets its scale and learns of it.
    void adoptWindow(QWindow* newWindow);

    /// Both go to the editor's window, and do nothing while the editor has no controller.
    bool forwardToWindow(int type, void* data) override;
    void invalidate() override;

    void resizeContentToManager() override;
    void setScale() override;
    void installManagerProperty() override;

private:
    UIA::Window* hostWindow() const;

    EditorQt& owner;
    QPointer<QWindow> window;
};

} // namespace KV::AB

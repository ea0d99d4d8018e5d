#pragma once

#include <uia/HybridContentHost.h>

#include <QPointer>
#include <QWindow>

namespace KV::AB {

class EditorQt;

/// Lets a hybrid content manager drive a QML editor's window. GUI thread only.
class EditorQtHybridContentHost final : public UIA::HybridContentHost {
public:
    explicit EditorQtHybridContentHost(EditorQt& owner) : owner(owner) {}

    /// With a manager, the window gets its scale and learns of it.
    void adoptWindow(QWindow* newWindow);

    /// Null while the editor has no controller.
    UIA::Window* getHostWindow() const override;
    void setKeyboardFocus(bool on) override;

    void resizeContentToManager() override;
    void setScale() override;
    void installManagerProperty() override;

private:
    EditorQt& owner;
    QPointer<QWindow> window;
};

} // namespace KV::AB

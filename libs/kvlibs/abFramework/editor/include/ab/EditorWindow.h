#pragma once

#include <ab/EditorController.h>

#include <qt/HostWindowEmbedder.h>

namespace KV::AB {

/// Shows an editor inside a window of the host's: a QML editor by embedding its window, a native one in a child window
/// of its own. It is built for `UIA::Window`. GUI thread only.
template <typename WindowType>
class EditorWindow : public WindowType, public EditorController {
public:
    explicit EditorWindow(std::unique_ptr<Editor> editor) : EditorController(std::move(editor)) {}

    /// Detaches first.
    ~EditorWindow() override;

    using EditorController::close;

    bool onEvent(int type, void* data) override;

    UIA::Window* getWindow() override { return this; }
    void invalidate() override;
    void invalidateRect(const GP::Rect& rect) override;
    void invalidateRegion(const UIA::Region& region) override;
    GP::Size getFrameSize() const override { return WindowType::getSize(false); }
    void setKeyboardFocus(bool on) override;
    void onTimer() override {}

    void resizeWindow(const GP::Size& newSize) override;
    GP::Size getWindowSize() const override;
    void requestHostViewSizeSync() override { syncHostViewSize(); }
    void syncHostViewSize() override;
    void dpiChanged(bool notify) override;

    void embedWindow(QWindow* window, HWND parent) override { embedder.embed(parent, window); }
    void releaseEmbeddedWindow() override { embedder.release(); }

    bool attach(HWND parent) override;

    /// Does nothing unless attached.
    void detach() final;

private:
    bool createChildWindow(HWND parent);
    void embedQmlWindow(EditorQt& qml, HWND parent);
    void releaseQmlWindow(EditorQt& qml);
    bool onNativeEditorEvent(NativeEditor& native, int type, void* data);
    bool answerSizeLimits(UIA::SizeLimits& limits) const;
    void present(UIA::DeviceContext& context);
    void startUpdates();
    void stopUpdates();

    UIA::EventTimer* timer = nullptr;
    kv::qt::HostWindowEmbedder embedder;
    bool attached = false;
};

extern template class EditorWindow<UIA::Window>;

} // namespace KV::AB

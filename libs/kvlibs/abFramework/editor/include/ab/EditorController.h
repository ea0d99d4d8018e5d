#pragma once

#include <ab/Editor.h>

#include <uia/Picture.h>
#include <uia/Window.h>

#include <memory>

class QWindow;

namespace KV::AB {

class EditorQt;
class NativeEditor;

/// Owns an editor and drives it through the life of its window: a host binding opens, sizes and closes an editor
/// through this. Without an editor everything does nothing. GUI thread only.
class EditorController {
public:
    virtual ~EditorController();
    EditorController(const EditorController&) = delete;
    EditorController& operator=(const EditorController&) = delete;

    Editor* getEditor() const noexcept { return editor.get(); }

    virtual void open(const GP::Size& newSize);
    virtual void show();
    virtual void close();
    virtual void hide();
    virtual void onWindowResized(const GP::Size& newSize);

    /// Brings what has changed in the editor to the screen.
    virtual void update();
    virtual bool query(int kind, std::intptr_t value, void* data);

    virtual UIA::Window* getWindow() = 0;
    virtual void invalidate() = 0;
    virtual void invalidateRect(const GP::Rect& rect) = 0;
    virtual void invalidateRegion(const UIA::Region& region) = 0;
    virtual GP::Size getFrameSize() const = 0;
    virtual void setKeyboardFocus(bool on) = 0;
    virtual void onTimer() = 0;

    /// For an editor that wants another size.
    virtual void resizeWindow(const GP::Size& newSize) = 0;

    /// What the host must make room for; 0 by 0 while there is no native window.
    virtual GP::Size getWindowSize() const { return {}; }
    virtual void requestHostViewSizeSync() {}
    virtual void syncHostViewSize() {}
    virtual void dpiChanged(bool /*notify*/) {}

    /// For whenever the window of an editor that tracks it may have changed.
    void checkWindowSize();

    virtual void embedWindow(QWindow* /*window*/, HWND /*parent*/) {}
    virtual void releaseEmbeddedWindow() {}

    /// Opens the editor inside a window of the host's. False without an editor, and when a native editor gets no
    /// window.
    virtual bool attach(HWND parent) = 0;
    virtual void detach() = 0;

protected:
    explicit EditorController(std::unique_ptr<Editor> editor);

    /// Null for an editor of the other kind.
    EditorQt* qmlEditor() const;
    NativeEditor* nativeEditor() const;

    void storeSize(const GP::Size& newSize);
    void forgetWindowSize() noexcept { lastWindowSize = {}; }
    void setPictureScale(float scale) noexcept { dpiScale = scale; }

    /// Fits the picture to the size and draws all of it, or fits a QML editor's scene.
    void refreshPicture();

    /// Null for a QML editor.
    const UIA::Picture* getPicture() const noexcept { return picture.get(); }

private:
    void repaint(const UIA::Region& region);

    std::unique_ptr<Editor> editor;
    std::unique_ptr<UIA::Picture> picture;
    GP::Size size;
    GP::Size lastWindowSize;
    float dpiScale = 1.0f;
};

} // namespace KV::AB

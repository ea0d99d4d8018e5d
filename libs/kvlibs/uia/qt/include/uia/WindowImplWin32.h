#pragma once

#include <uia/Window.h>
#include <uia/WindowImplBaseWin32.h>

#include <memory>
#include <optional>

namespace KV::UIA {

class DeviceContextImpl;

namespace DETAIL {

class DropTargetImplWin32;

/// Creates a native window and turns its messages into the owner's events. When the native window goes, the owner loses
/// this implementation; a handler may close or delete its window at any time. GUI thread only.
///
///     window.makeImpl<WindowImplWin32>().createWin32Window(data, WindowImplWin32::PlugInChild, style, exStyle);
class WindowImplWin32 final : public WindowImplBaseWin32 {
public:
    enum eWin32WindowClass : int { Normal = 0, Frameless = 1, Child = 2, PlugInChild = 3, Overlay = 4 };

    explicit WindowImplWin32(Window& owner);
    ~WindowImplWin32() override;

    /// Success shows in the owner's `getNativeHandle`.
    void createWin32Window(const Window::CreateData& data, eWin32WindowClass kind, unsigned style, unsigned exStyle);

    void setHandle(HWND window) override;
    void setForwardFrameClicks(bool on) override { forwardFrameClicks = on; }
    void setSysCharAccelerators(bool on) override { sysCharAccelerators = on; }

    LRESULT defaultWindowProc(UINT message, WPARAM wParam, LPARAM lParam) const;

    /// What the procedures of all window classes pass their messages to.
    static LRESULT CALLBACK windowProcCommon(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

private:
    /// A message's result, or none to leave the message to the default procedure.
    using Answer = std::optional<LRESULT>;

    void detach() override;

    /// 0 when the event was handled.
    Answer report(int type, void* data = nullptr, bool toApplication = false);

    // Creation
    bool takeOwner(const Window::CreateData& data);
    void takeFeatures(const Window::CreateData& data);
    GP::Size initialSize(const Window::CreateData& data, unsigned style, unsigned exStyle, unsigned dpi) const;
    void extendSystemMenu(std::uint32_t features);

    // Messages
    Answer win32WindowEventProc(UINT message, WPARAM wParam, LPARAM lParam);
    Answer win32WindowLifetimeEventProc(UINT message);
    Answer win32WindowGeometryEventProc(UINT message, WPARAM wParam, LPARAM lParam);
    Answer win32WindowPaintEventProc(UINT message, WPARAM wParam);
    Answer win32WindowMenuEventProc(UINT message, WPARAM wParam);
    Answer prepareMenu(HMENU popUp);
    void applySizeLimits(MINMAXINFO& info);
    void followDpi(unsigned dpi);

    // Keyboard
    Answer win32WindowKeyboardEventProc(UINT message, WPARAM wParam, LPARAM lParam);
    Answer onKeyDown(UINT message, WPARAM wParam, LPARAM lParam);
    Answer onKeyUp(WPARAM wParam, LPARAM lParam);
    Answer onCharacter(UINT message, WPARAM wParam);
    Answer runAccelerator(std::int32_t key);
    void updateModifiers();

    // Mouse
    Answer win32WindowMouseEventProc(UINT message, WPARAM wParam, LPARAM lParam);
    Answer onMouseMove(LPARAM lParam);
    Answer onMouseButton(UINT message, LPARAM lParam);
    Answer onMouseWheel(WPARAM wParam, LPARAM lParam);
    Answer onRawInput(LPARAM lParam);
    void forwardFrameClick(UINT message, WPARAM wParam, LPARAM lParam);
    void wrapHiddenCursor();
    Answer reportMouse(int type, GP::Point position, std::int32_t button = 0, std::int32_t action = 0);
    GP::Point toLogical(GP::Point point) const;

    std::shared_ptr<DeviceContextImpl> deviceContext; ///< A running paint shares it
    HBRUSH backgroundBrush = nullptr;
    std::unique_ptr<DropTargetImplWin32> dropTarget;
    ShowStateChange::State showState = ShowStateChange::Normal;

    std::int32_t pendingAcceleratorKey = 0;
    std::uint32_t lastModifiers = 0;
    bool sysCharAccelerators = false;

    GP::Point lastMousePosition;
    GP::Point wrapOffset; ///< How far a hidden cursor has been moved back during this capture
    bool mouseCaptured = false;
    bool mouseInside = false;
    bool forwardFrameClicks = false;
};

} // namespace DETAIL
} // namespace KV::UIA

#pragma once

#include <uia/DpiAwareness.h>
#include <uia/WindowBase.h>
#include <windows/Placement.h>

#include <string>

namespace KV::UIA::DETAIL {

/// Serves a native window, whoever created it. No scale is cached, so a change of monitor counts at once. GUI thread
/// only.
class WindowImplBaseWin32 : public WindowImpl {
public:
    using WindowImpl::WindowImpl;

    HWND getHandle() const override { return handle; }
    virtual void setHandle(HWND window) { handle = window; }

    void setTitle(const char* text) override;
    void updateTitle(bool isModified) override;
    void setMenuBar(const HMenuBar& menuBar) override;
    void setIcon(bool, std::uint16_t resourceId) override;
    void setCursor(const QCursor* shape) override;
    void unsetCursor() override;
    void setParent(Window* parent) override;
    void setFocus() override;
    bool focusTopLevel() override;

    bool isVisible() const override { return IsWindowVisible(handle); }
    void setVisible(bool visible) override { ShowWindow(handle, visible ? SW_SHOWNA : SW_HIDE); }
    void raise() override;
    void destroy() override { DestroyWindow(handle); }
    void maximize() override { ShowWindow(handle, SW_SHOWMAXIMIZED); }
    void minimize() override { ShowWindow(handle, SW_MINIMIZE); }
    void restore() override { ShowWindow(handle, SW_RESTORE); }
    bool isMaximized() const override { return IsZoomed(handle); }
    bool isMinimized() const override { return IsIconic(handle); }

    void invalidate() override;
    void invalidateRect(const GP::Rect& rect) override;
    void update() override;
    bool updateLayered(const Picture& picture) override;

    GP::Rect getRect(RectMode mode) const override;
    void setRect(const GP::Rect& rect, RectMode mode) override;
    void setPosition(const GP::Point& position, bool client) override;
    void setPhysicalPosition(const GP::Point& position, bool client) override;
    void setSize(const GP::Size& size, bool client) override;
    void setPhysicalSize(const GP::Size& size, bool client) override;
    GP::Rect getLogicalGeometry(bool client) const override;
    void setLogicalGeometry(const GP::Rect& rect, bool client) override;
    GP::Rect getPhysicalGeometry(bool client) const override;
    void setPhysicalGeometry(const GP::Rect& rect, bool client) override;
    WindowPlacement getPlacement() const override;
    void setPlacement(const WindowPlacement& placement) override;

    GP::Rect clientToScreen(const GP::Rect& rect) const override;
    GP::Point clientToScreen(const GP::Point& point) const override;
    GP::Point screenToClient(const GP::Point& point) const override;

    float getPictureScale() const override { return pictureScaleFor(getDpiScale()); }
    float getDpiScale() const override;
    std::uint32_t getDpi() const override { return GetDpiForWindow(handle); }
    bool isHiDpiEnabled() const override { return hiDpiEnabled; }
    bool isHiDpiAware() const override { return isDpiAwareContext(GetWindowDpiAwarenessContext(handle)); }
    bool isMixedHosting() const override { return GetWindowDpiHostingBehavior(handle) == DPI_HOSTING_BEHAVIOR_MIXED; }

protected:
    static void traceDPIWindowCreation(const WindowBase::CreateData& data, const Window* ownerWindow,
                                       DPI_AWARENESS_CONTEXT context, float pixelRatio, GP::Size physicalSize);

    void detach() override;

    float pictureScaleFor(float dpiScale) const;

    /// The size of the whole window for a client size, in device pixels.
    GP::Size withFrame(GP::Size clientSize) const;

    HWND handle = nullptr;
    const QCursor* cursor = nullptr;
    std::string title; ///< Without the mark of a modified document
    bool deferErase = false;
    bool hasParentWindow = false;
    bool integerPictureScale = false;
    bool hiDpiEnabled = false; ///< The window scales its content: it asked to, and is aware of the DPI
    bool parentHiDpiEnabled = false;

private:
    void showTitle();
    void moveNative(const GP::Rect& rect, UINT flags);
    DWORD styleBits(int index) const { return static_cast<DWORD>(GetWindowLongPtrW(handle, index)); }

    float positionFactor(bool client) const;
    float rectScale(bool client) const { return hiDpiEnabled ? positionFactor(client) : 1.0f; }
    GP::Point clientOffset() const;
    GP::Rect rawRect(bool client) const;
    GP::Rect toWindowRect(const GP::Rect& rect, bool client) const;
    void placeNormal(const GP::Rect& windowRect, UINT fallbackFlags);

    HMENU menu = nullptr;
    bool modified = false;
    bool cursorPushed = false;
};

} // namespace KV::UIA::DETAIL

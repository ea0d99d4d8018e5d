#pragma once

#include <uia/WindowImpl.h>

#include <QPointer>
#include <QWindow>

namespace KV::UIA {

/// Answers for a window from a Qt window that somebody else owns. It never creates, moves or resizes anything, and is
/// safe without the Qt window. GUI thread only.
class AttachedWindowQtImpl final : public DETAIL::WindowImpl {
public:
    using WindowImpl::WindowImpl;

    QPointer<QWindow> window;

    /// Makes the Qt window's native window when it has none yet.
    HWND getHandle() const override;

    bool isVisible() const override { return window && window->isVisible(); }
    GP::Rect getRect(DETAIL::RectMode) const override;
    GP::Point clientToScreen(const GP::Point& point) const override;
    void setFocus() override;
    bool focusTopLevel() override;

    float getPictureScale() const override { return getDpiScale(); }
    float getDpiScale() const override;
    std::uint32_t getDpi() const override;
    bool isHiDpiEnabled() const override { return isHiDpiAware(); }
    bool isHiDpiAware() const override;
    bool isMixedHosting() const override;

    // The rest is Qt's own business.

    void setTitle(const char*) override {}
    void updateTitle(bool) override {}
    void setMenuBar(const HMenuBar&) override {}
    void setIcon(bool, std::uint16_t) override {}
    void setCursor(const QCursor*) override {}
    void unsetCursor() override {}
    void setVisible(bool) override {}
    void raise() override {}
    void destroy() override {}
    bool isNormal() const override { return false; }
    void invalidate() override {}
    void invalidateRect(const GP::Rect&) override {}
    void update() override {}
    bool updateLayered(const Picture&) override { return false; }
    void setRect(const GP::Rect&, DETAIL::RectMode) override {}
    GP::Rect getLogicalGeometry(bool) const override { return {}; }
    WindowPlacement getPlacement() const override { return {}; }
    void setPlacement(const WindowPlacement&) override {}
    GP::Rect clientToScreen(const GP::Rect& rect) const override { return rect; }
    GP::Point screenToClient(const GP::Point& point) const override { return point; }
};

} // namespace KV::UIA

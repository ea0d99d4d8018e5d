#pragma once

#include <gp/Geometry.h>
#include <windows/Types.h>

#include <cstdint>
#include <vector>

class QCursor;

namespace KV::UIA {

class HMenuBar;
class Picture;
class Window;

/// Without rectangles, a region stands for its bounds.
struct Region {
    std::vector<GP::Rect> rects;
    GP::Rect bounds;
};

/// Where a window is and how it shows, in a form that can be stored and applied again.
struct WindowPlacement {
    enum ShowState : std::int32_t { Hidden = 0, Normal = 1, Minimized = 2, Maximized = 3 };
    enum Layer : std::int32_t { Ordinary = 0, MdiChild = 3, Topmost = 4, ToolPopUp = 5, InactiveToolPopUp = 10 };

    /// A position with this coordinate is not applied.
    static constexpr std::int32_t unset = -10000;

    std::int32_t showState = Hidden;
    GP::Point position; ///< Of the restored window
    GP::Size clientSize;
    GP::Point minimizedPosition{unset, unset};
    std::int32_t zLayer = Ordinary;
    std::int32_t zIndexInLayer = 0; ///< How many windows of the same layer lie directly above
};

namespace DETAIL {

struct RectMode {
    bool client = false;   ///< Without the frame
    bool physical = false; ///< In device pixels
};

/// Everything about a `Window` that depends on what carries it. GUI thread only.
class WindowImpl {
public:
    /// Deletes an implementation at once, or cuts it loose and leaves the deletion to the last `Busy` that holds it.
    struct Disposer {
        void operator()(WindowImpl* impl) const;
    };

    explicit WindowImpl(Window& owner) : owner(&owner) {}
    virtual ~WindowImpl() = default;
    WindowImpl(const WindowImpl&) = delete;
    WindowImpl& operator=(const WindowImpl&) = delete;

    /// Null once the window has let this implementation go.
    Window* getOwner() const { return owner; }
    virtual HWND getHandle() const { return nullptr; }

    /// Offers an event to the owner and then, when asked to, to the application.
    virtual bool sendEvent(int type, void* data, bool toApplication);

    virtual void setTitle(const char* text) = 0;
    virtual void updateTitle(bool modified) = 0;
    virtual void setMenuBar(const HMenuBar& menuBar) = 0;
    virtual void setIcon(bool, std::uint16_t resourceId) = 0;
    virtual void setCursor(const QCursor* cursor) = 0;
    virtual void unsetCursor() = 0;
    virtual void setParent(Window* /*parent*/) {}
    virtual void setFocus() = 0;
    virtual bool focusTopLevel() = 0;
    virtual void setForwardFrameClicks(bool) {}
    virtual void setSysCharAccelerators(bool) {}

    virtual bool isVisible() const = 0;
    virtual void setVisible(bool visible) = 0;
    virtual void raise() = 0;
    virtual void destroy() = 0;
    virtual void maximize() {}
    virtual void minimize() {}
    virtual void restore() {}
    virtual bool isMaximized() const { return false; }
    virtual bool isMinimized() const { return false; }
    virtual bool isNormal() const { return !isMinimized() && !isMaximized(); }

    /// Gives a normal window the size that its owner prefers.
    virtual void zoom();
    virtual bool isZoomed();

    virtual void invalidate() = 0;
    virtual void invalidateRect(const GP::Rect& rect) = 0;
    virtual void invalidateRegion(const Region& region);
    virtual void update() = 0;
    virtual bool updateLayered(const Picture& picture) = 0;

    virtual GP::Rect getRect(RectMode mode) const = 0;
    virtual void setRect(const GP::Rect& rect, RectMode mode) = 0;
    virtual GP::Point getPosition(bool client) const { return positionIn({client, false}); }
    virtual void setPosition(const GP::Point& position, bool client) { moveIn({client, false}, position); }
    virtual GP::Point getPhysicalPosition(bool client) const { return positionIn({client, true}); }
    virtual void setPhysicalPosition(const GP::Point& position, bool client) { moveIn({client, true}, position); }
    virtual GP::Size getSize(bool client) const { return sizeIn({client, false}); }
    virtual void setSize(const GP::Size& size, bool client) { resizeIn({client, false}, size); }
    virtual GP::Size getPhysicalSize(bool client) const { return sizeIn({client, true}); }
    virtual void setPhysicalSize(const GP::Size& size, bool client) { resizeIn({client, true}, size); }

    // The geometry is that of the restored window, whatever its state.

    virtual GP::Rect getLogicalGeometry(bool client) const { return getRect({client, false}); }
    virtual void setLogicalGeometry(const GP::Rect& rect, bool client) { setRect(rect, {client, false}); }
    virtual GP::Rect getPhysicalGeometry(bool client) const { return getRect({client, true}); }
    virtual void setPhysicalGeometry(const GP::Rect& rect, bool client) { setRect(rect, {client, true}); }
    virtual WindowPlacement getPlacement() const = 0;
    virtual void setPlacement(const WindowPlacement& placement) = 0;

    /// Client coordinates are logical, screen coordinates physical.
    virtual GP::Rect clientToScreen(const GP::Rect& rect) const = 0;
    virtual GP::Point clientToScreen(const GP::Point& point) const = 0;
    virtual GP::Point screenToClient(const GP::Point& point) const = 0;

    /// Picture pixels and device pixels per logical unit.
    virtual float getPictureScale() const { return 1.0f; }
    virtual float getDpiScale() const { return 1.0f; }
    virtual std::uint32_t getDpi() const = 0;
    virtual bool isHiDpiEnabled() const = 0;
    virtual bool isHiDpiAware() const = 0;
    virtual bool isMixedHosting() const = 0;

protected:
    /// Keeps the implementation in memory across a call in which a handler may close or delete the window.
    class Busy {
    public:
        explicit Busy(WindowImpl& impl) : impl(impl) { ++impl.busy; }
        ~Busy();
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;

    private:
        WindowImpl& impl;
    };

    /// The owner has let go: nothing may reach this object through its native window any more.
    virtual void detach() {}

private:
    GP::Point positionIn(RectMode mode) const;
    GP::Size sizeIn(RectMode mode) const;
    void moveIn(RectMode mode, const GP::Point& position);
    void resizeIn(RectMode mode, const GP::Size& size);

    Window* owner;
    std::int32_t busy = 0;
};

} // namespace DETAIL
} // namespace KV::UIA

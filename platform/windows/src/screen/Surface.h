#pragma once

#include "graphics/Bitmap.h"
#include "screen/XConnection.h"

#include <optional>

namespace windows {

/// The X11 window behind a window. A rectangle includes the border and is relative to the inside of the parent, or to
/// the screen for a top-level window. GUI thread only.
class Surface {
public:
    struct Traits {
        bool translucent = false;
        bool unmanaged = false; ///< The window manager leaves it alone
        bool takesInput = true;
    };

    /// What the server knows of a window.
    struct Facts {
        RECT rect;
        int border;
        xcb_window_t parent; ///< None for a top-level window
        bool mapped;
    };

    /// A new window, which goes with the surface. Null when the server refuses.
    static std::unique_ptr<Surface> create(const std::shared_ptr<XConnection>& x, xcb_window_t parent, Traits traits);

    /// Stands for somebody else's window.
    Surface(std::shared_ptr<XConnection> connection, xcb_window_t id) : id(id), x(std::move(connection)) {}
    ~Surface();
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    /// None when the window is gone.
    std::optional<Facts> facts() const;
    std::string title() const;

    void place(const RECT& rect, int border) const;
    void setSizeLimits(POINT smallest, POINT largest) const;
    void setMapped(bool mapped) const;
    void iconify() const;
    void raise() const;
    void reparent(xcb_window_t parent, POINT position) const;
    void setTitle(const std::string& title) const;
    void setCursor(xcb_cursor_t shape);
    void present(const Bitmap& bitmap, const RECT& area) const;

    const xcb_window_t id;

private:
    void passInputThrough() const;
    void releaseOthersWindows() const;

    std::shared_ptr<XConnection> x;
    bool owned = false;
    std::uint8_t depth = 0;
    xcb_gcontext_t graphics = 0;
    xcb_colormap_t colormap = 0;
    xcb_cursor_t cursor = 0;
};

} // namespace windows

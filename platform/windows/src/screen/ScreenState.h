#pragma once

#include "screen/Surface.h"

#include <windows/Dpi.h>

namespace windows {

/// Where a window is and what it shows. A window without a surface has a place too.
struct ScreenState {
    std::unique_ptr<Surface> surface;
    bool foreign = false; ///< Somebody else's X11 window

    RECT rect{};       ///< In the parent's client area, or on the screen
    RECT normalRect{}; ///< What `rect` is while the window is neither maximized nor minimized
    POINT minimizedPosition{-1, -1};
    int border = 0;
    std::uint64_t zOrder = 0; ///< Higher is nearer

    DPI_AWARENESS_CONTEXT dpiContext = DPI_AWARENESS_CONTEXT_SYSTEM_AWARE;
    DPI_HOSTING_BEHAVIOR dpiHosting = DPI_HOSTING_BEHAVIOR_DEFAULT;
    UINT monitorDpi = USER_DEFAULT_SCREEN_DPI; ///< Of a top-level window, as it was last told

    std::shared_ptr<Bitmap> contents;
    RECT unpainted{};
    bool needsErasing = false;

    HMENU systemMenu = nullptr;
    HICON icons[2]{};
    bool tracksLeave = false;
};

} // namespace windows

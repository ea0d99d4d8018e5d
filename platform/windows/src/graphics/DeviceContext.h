#pragma once

#include "HandleTable.h"
#include "graphics/Bitmap.h"

#include <windows/Gdi.h>

#include <optional>

namespace windows {

/// Where drawing goes. GUI thread only.
struct DeviceContext {
    std::shared_ptr<Bitmap> target; ///< Null for the screen, and while no bitmap is selected
    HGDIOBJ selected = nullptr;
    std::optional<RECT> clip;
    int stretchMode = COLORONCOLOR;

    RECT clipBox() const { return clip.value_or(target ? target->bounds() : RECT{}); }
};

using DeviceContexts = HandleTable<DeviceContext>;

} // namespace windows

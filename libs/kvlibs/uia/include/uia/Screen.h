#pragma once

#include <gp/Geometry.h>

#include <cstdint>
#include <vector>

/// The monitors, in device pixels, and how windows are kept on them. GUI thread only.
namespace KV::UIA {

struct Screen {
    GP::Rect monitor;
    GP::Rect workArea;
    bool valid = false; ///< False stands for no screen
};

namespace DETAIL {

/// Sorted by top when the monitors are stacked, else by left. Empty before the first refresh, never after one.
const std::vector<Screen>& screenList();
void refreshScreenList();

/// The application builds the list at its start and drops it at its exit; in between it follows display changes.
void buildScreenList();
void dropScreenList();
bool isScreenListBuilt();

// The look-ups refresh an empty list.

GP::Rect desktopBounds();
Screen screenAt(GP::Point point);
Screen nearestScreen(GP::Point point);

/// The position nearest to `position` at which the top edge of a window of that width can still be reached.
GP::Point keepOnScreen(GP::Point position, std::int32_t width);

} // namespace DETAIL
} // namespace KV::UIA

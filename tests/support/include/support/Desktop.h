#pragma once

// The user's side of the display that DISPLAY names: hands and eyes. All throw when they cannot reach it.

#include <cstdint>
#include <string>

namespace support {

/// Makes real pointer and key input from xdotool's commands, as in "mousemove 10 20 click 1", and answers what they
/// print. The X server has sent the events when it returns.
std::string xdotool(const std::string& commands);

/// What a window manager does when the user clicks on a window's close button.
void askToClose(std::uint32_t window);

/// 0xRRGGBB
std::uint32_t screenPixel(int x, int y);

} // namespace support

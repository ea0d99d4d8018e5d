#pragma once

// The keys, on the key codes that X servers take from Linux. Their places and scan codes are fixed; what the letters,
// digits and signs mean is the X server's layout (input/XkbLayout.h), or the US layout's without a display.

#include <windows/Types.h>

#include <optional>
#include <span>

namespace windows {

struct Key {
    int virtualKey;
    UINT scanCode;
    bool extended;
};

std::optional<Key> keyOfCode(std::uint8_t keyCode, bool numLock);

/// A key whose meaning is the layout's, and its virtual key on the US layout.
struct LayoutPosition {
    std::uint8_t keyCode;
    int usVirtualKey;
};

std::span<const LayoutPosition> layoutPositions();

} // namespace windows

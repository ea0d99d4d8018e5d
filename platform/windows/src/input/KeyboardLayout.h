#pragma once

// The US keyboard, on the key codes that X servers take from Linux.

#include <windows/Types.h>

#include <optional>

namespace windows {

struct Key {
    int virtualKey;
    UINT scanCode;
    bool extended;
};

std::optional<Key> keyOfCode(std::uint8_t keyCode, bool numLock);

} // namespace windows

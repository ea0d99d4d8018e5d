#pragma once

// The keys, on the key codes that X servers take from Linux. Their places and scan codes are fixed; what the letters,
// digits and signs mean is the X server's layout (input/XkbLayout.h), or the US layout's without a display.

#include "input/XkbLayout.h"

#include <windows/Types.h>

#include <optional>
#include <span>
#include <vector>

namespace windows {

struct Key {
    int virtualKey;
    UINT scanCode;
    bool extended;
    char32_t character = 0; ///< What a `VK_PACKET` carries
};

std::optional<Key> keyOfCode(std::uint8_t keyCode, bool numLock);

/// Whether a keyboard has a key with this code. The codes that none has are spare: a program that types a character
/// which no key types maps it onto one of them for a moment.
bool hasKey(std::uint8_t keyCode);

/// What a spare key code typed at a server time with the modifiers of an X11 event: what the code carried then, as the
/// keymap history has it, else what the current layout gives it. Nothing on a key's code, nor without a display.
Typed typedOnSpareCode(std::uint8_t keyCode, std::uint16_t modifiers, std::uint32_t time);

/// A `VK_PACKET` with what a spare key code typed; nothing when it typed no character, as before a program has mapped
/// one there.
std::optional<Key> packetOfCode(std::uint8_t keyCode, std::uint16_t modifiers, std::uint32_t time);

/// The wParam of each message for a key: one, but a packet of a character beyond the first plane goes as two, one for
/// each half of it in UTF-16.
std::vector<WPARAM> parametersOf(const Key& key);

/// A key whose meaning is the layout's, and its virtual key on the US layout.
struct LayoutPosition {
    std::uint8_t keyCode;
    int usVirtualKey;
};

std::span<const LayoutPosition> layoutPositions();

} // namespace windows

#pragma once

#include <cstdint>

/// Key codes, and how the system's key messages become them. A key code is the key's upper-case character or one of the
/// values below, with the keypad flag and the `Modifier` bits. GUI thread only.
namespace KV::UIA {

namespace Key {
enum Code : std::int32_t {
    Escape = 1,
    Backspace = 2,
    Tab = 3,
    Enter = 5,
    Insert = 8,
    Delete = 9,
    Home = 10,
    End = 11,
    PageUp = 12,
    PageDown = 13,
    Up = 14,
    Down = 15,
    Left = 16,
    Right = 17,
    NumLock = 18,
    Function = 0x10000, ///< Plus 1 to 12
    Keypad = 0x800000,
};
}

/// The `Modifier` bits as of the message that is being handled. A Windows key counts only together with another.
std::uint32_t getKeyModifiers();

namespace DETAIL {

/// Once for the process.
bool buildKeyboardTables();

/// Takes the characters of the keys from the current layout.
void refreshKeyboardLayout();

/// The key code of a key message. `keyId` names the key by its place, or is -1. With `cache`, a character that had to
/// be asked from the layout is kept.
std::int32_t translateKey(std::uint64_t virtualKey, std::int64_t lParam, std::int32_t* keyId, bool cache);

} // namespace DETAIL
} // namespace KV::UIA

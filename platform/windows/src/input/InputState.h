#pragma once

// Who gets the keyboard and the mouse, and which keys are down. GUI thread only.

#include <windows/Types.h>

#include <array>

namespace windows {

/// One entry for each virtual key.
struct KeyState {
    static constexpr BYTE down = 0x80;
    static constexpr BYTE toggled = 0x01;

    std::array<BYTE, 256> keys{};

    bool isDown(int virtualKey) const { return (keys[static_cast<BYTE>(virtualKey)] & down) != 0; }
    bool isToggled(int virtualKey) const { return (keys[static_cast<BYTE>(virtualKey)] & toggled) != 0; }

    /// Takes the modifiers, the locks and the mouse buttons from the mask of an X11 event.
    void takeMask(std::uint16_t mask);
    void setDown(int virtualKey, bool isDown);

    /// The MK bits of a mouse message.
    DWORD mouseKeys() const;
};

struct InputState {
    HWND focus = nullptr;  ///< One of this layer's windows, or null
    HWND active = nullptr; ///< The top-level window of `focus`, if that is one of this layer's too
    HWND capture = nullptr;
    HWND keyboardGrab = nullptr; ///< Gets every key, whoever has the focus
    KeyState keys;               ///< As of the input message that was last taken from the queue
};

InputState& inputState();

/// Follows the X server's focus, and tells the windows concerned.
void synchroniseFocus();

/// Null ends the grab.
void grabKeyboard(HWND window);

void forgetInputOf(HWND window);

} // namespace windows

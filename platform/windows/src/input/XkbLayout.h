#pragma once

// The X server's keyboard layout, read through xkbcommon. The keyboard's X connection is the layer's, and it is opened
// on first need: without a display there is no layout, and the US table answers. Any thread: a layout, once read, never
// changes, and one lock guards which layout is the current one.

#include <windows/Types.h>

#include <xcb/xcb.h>

#include <array>
#include <bitset>
#include <memory>
#include <string>

namespace windows {

class XConnection;

/// What a key types with one combination of modifiers.
struct Typed {
    std::uint32_t keysym = 0;
    char32_t character = 0; ///< 0 when the key types none
    std::uint8_t level = 0; ///< The shift level that the modifiers choose
    bool dead = false;

    bool operator==(const Typed&) const = default;
};

/// The modifiers that choose what a key types.
struct Typing {
    bool shift = false;
    bool capsLock = false;
    bool numLock = false;
    bool altGr = false;
};

/// One layout of the server's keymap, as tables.
struct Layout {
    static constexpr int combinations = 16;

    /// By X key code: the virtual key that the layout gives one of the keys whose meaning is the layout's, else 0.
    std::array<int, 256> virtualKeys{};
    /// By virtual key: the X key code that has it, else 0.
    std::array<std::uint8_t, 256> keyCodes{};
    /// By X key code and `indexOf` a typing.
    std::array<std::array<Typed, combinations>, 256> typed{};
    /// The modifier bits of X11 events that stand for AltGr: 0 when the layout has no third level.
    std::uint16_t altGrMask = 0;
    /// By X key code: the keys that choose the third level.
    std::bitset<256> altGrKeys;

    static int indexOf(const Typing& typing)
    {
        return (typing.shift ? 1 : 0) | (typing.capsLock ? 2 : 0) | (typing.numLock ? 4 : 0) | (typing.altGr ? 8 : 0);
    }

    const Typed& typedBy(std::uint8_t keyCode, const Typing& typing) const { return typed[keyCode][indexOf(typing)]; }

    bool operator==(const Layout&) const = default;
};

/// The layout that the server uses now; null without a display or without XKB. The first call on a display reads the
/// keymap and asks the server to tell of its changes, which `followKeyboard` takes.
std::shared_ptr<const Layout> currentLayout();

/// Takes one event of the display's about the keyboard: a new keymap, a changed mapping, another group. Answers whether
/// the current layout has changed with it. GUI thread, as events are.
bool followKeyboard(const XConnection& connection, const xcb_generic_event_t& event);

/// What a dead key and the keysym after it compose to, by the locale's compose table; empty when they do not.
std::u32string compose(std::uint32_t deadKeysym, std::uint32_t keysym);

/// The character that a dead key stands for by itself, as Windows' layouts give it.
char32_t spacingCharacterOf(std::uint32_t deadKeysym);

} // namespace windows

#include "input/KeyboardLayout.h"

#include "input/InputState.h"
#include "input/XkbLayout.h"
#include "screen/XConnection.h"

#include <windows/Input.h>

#include <xcb/xcb.h>
#include <xkbcommon/xkbcommon.h>

#include <array>
#include <vector>

using namespace windows;

namespace {

/// X11 counts keys from 8. Linux's own codes up to F12 are the scan codes.
constexpr int firstKeyCode = 8;

struct Cap {
    int linuxCode;
    Key key;
    WCHAR plain = 0;
    WCHAR shifted = 0;
    int withoutNumLock = 0;
    bool byLayout = false; ///< What it means is the layout's: a letter, a digit or a sign
};

/// Keys with neighbouring scan codes. A sign's virtual key is given as a byte.
struct Row {
    int firstScanCode;
    std::string_view virtualKeys;
    std::string_view plain;
    std::string_view shifted;
};

constexpr Row rows[] = {
    {0x01, "\x1B", "\x1B", "\x1B"},
    {0x02, "1234567890\xBD\xBB\b\t", "1234567890-=\b\t", "!@#$%^&*()_+\b\t"},
    {0x10, "QWERTYUIOP\xDB\xDD\r", "qwertyuiop[]\r", "QWERTYUIOP{}\r"},
    {0x1E, "ASDFGHJKL\xBA\xDE\xC0", "asdfghjkl;'`", "ASDFGHJKL:\"~"},
    {0x2B, "\xDCZXCVBNM\xBC\xBE\xBF", "\\zxcvbnm,./", "|ZXCVBNM<>?"},
    {0x39, " ", " ", " "},
    {0x56, "\xE2", "\\", "|"},
};

constexpr int clearKey = 0x0C;

constexpr Cap singleCaps[] = {
    {0x1D, {VK_CONTROL, 0x1D, false}},
    {0x2A, {VK_SHIFT, 0x2A, false}},
    {0x36, {VK_SHIFT, 0x36, false}},
    {0x37, {VK_MULTIPLY, 0x37, false}, '*', '*'},
    {0x38, {VK_MENU, 0x38, false}},
    {0x3A, {VK_CAPITAL, 0x3A, false}},
    {0x45, {VK_NUMLOCK, 0x45, true}},
    {0x47, {VK_NUMPAD0 + 7, 0x47, false}, '7', '7', VK_HOME},
    {0x48, {VK_NUMPAD0 + 8, 0x48, false}, '8', '8', VK_UP},
    {0x49, {VK_NUMPAD0 + 9, 0x49, false}, '9', '9', VK_PRIOR},
    {0x4A, {VK_SUBTRACT, 0x4A, false}, '-', '-'},
    {0x4B, {VK_NUMPAD0 + 4, 0x4B, false}, '4', '4', VK_LEFT},
    {0x4C, {VK_NUMPAD0 + 5, 0x4C, false}, '5', '5', clearKey},
    {0x4D, {VK_NUMPAD0 + 6, 0x4D, false}, '6', '6', VK_RIGHT},
    {0x4E, {VK_ADD, 0x4E, false}, '+', '+'},
    {0x4F, {VK_NUMPAD0 + 1, 0x4F, false}, '1', '1', VK_END},
    {0x50, {VK_NUMPAD0 + 2, 0x50, false}, '2', '2', VK_DOWN},
    {0x51, {VK_NUMPAD0 + 3, 0x51, false}, '3', '3', VK_NEXT},
    {0x52, {VK_NUMPAD0, 0x52, false}, '0', '0', VK_INSERT},
    {0x53, {VK_DECIMAL, 0x53, false}, '.', '.', VK_DELETE},
    {0x57, {VK_F10 + 1, 0x57, false}},
    {0x58, {VK_F10 + 2, 0x58, false}},
    {96, {VK_RETURN, 0x1C, true}, '\r', '\r'},
    {97, {VK_CONTROL, 0x1D, true}},
    {98, {VK_DIVIDE, 0x35, true}, '/', '/'},
    {100, {VK_MENU, 0x38, true}},
    {102, {VK_HOME, 0x47, true}},
    {103, {VK_UP, 0x48, true}},
    {104, {VK_PRIOR, 0x49, true}},
    {105, {VK_LEFT, 0x4B, true}},
    {106, {VK_RIGHT, 0x4D, true}},
    {107, {VK_END, 0x4F, true}},
    {108, {VK_DOWN, 0x50, true}},
    {109, {VK_NEXT, 0x51, true}},
    {110, {VK_INSERT, 0x52, true}},
    {111, {VK_DELETE, 0x53, true}},
    {125, {VK_LWIN, 0x5B, true}},
    {126, {VK_RWIN, 0x5C, true}},
};

std::vector<Cap> allCaps()
{
    std::vector<Cap> caps;
    const auto add = [&](int scanCode, int virtualKey, char plain, char shifted) {
        caps.push_back(
            {scanCode, {virtualKey, static_cast<UINT>(scanCode), false}, WCHAR(plain), WCHAR(shifted), 0, plain > ' '});
    };
    for (const Row& row : rows) {
        for (std::size_t i = 0; i < row.virtualKeys.size(); ++i)
            add(row.firstScanCode + static_cast<int>(i), BYTE(row.virtualKeys[i]), row.plain[i], row.shifted[i]);
    }
    constexpr int scanCodeOfF1 = 0x3B;
    for (int key = VK_F1; key <= VK_F10; ++key)
        add(scanCodeOfF1 + key - VK_F1, key, 0, 0);
    caps.insert(caps.end(), std::begin(singleCaps), std::end(singleCaps));
    return caps;
}

template <typename Predicate>
const Cap* findCap(Predicate matches)
{
    static const std::vector<Cap> caps = allCaps();
    for (const Cap& cap : caps) {
        if (matches(cap))
            return &cap;
    }
    return nullptr;
}

const Cap* capOfCode(std::uint8_t keyCode)
{
    return findCap([&](const Cap& cap) { return cap.linuxCode == keyCode - firstKeyCode; });
}

/// A layout gives the keys of letters, digits and signs their virtual keys; the others keep the US layout's.
const Cap* capOfVirtualKey(UINT virtualKey, const Layout* layout)
{
    if (layout && virtualKey < layout->keyCodes.size() && layout->keyCodes[virtualKey] != 0)
        return capOfCode(layout->keyCodes[virtualKey]);
    return findCap([&](const Cap& cap) {
        return static_cast<UINT>(cap.key.virtualKey) == virtualKey && !(layout && cap.byLayout);
    });
}

int virtualKeyOf(const Cap& cap, const Layout* layout)
{
    return layout && cap.byLayout ? layout->virtualKeys[static_cast<std::size_t>(cap.linuxCode + firstKeyCode)]
                                  : cap.key.virtualKey;
}

/// The keypad's keys that type, which stand for the same characters whatever Num Lock says.
bool isOnKeypad(UINT virtualKey)
{
    constexpr UINT separator = 0x6C;
    return virtualKey >= VK_NUMPAD0 && virtualKey <= VK_DIVIDE && virtualKey != separator;
}

bool isLetter(UINT virtualKey)
{
    return virtualKey >= 'A' && virtualKey <= 'Z';
}

/// What the layout types with the key, from the key state's modifiers; Control with Alt is AltGr. Nothing when AltGr
/// does not choose another level of the key, nor on the keypad, whose keys type the same with Num Lock on or off.
std::optional<Typed> typedByLayout(const Layout& layout, const Cap& cap, UINT virtualKey, const BYTE* keyState)
{
    const auto keyCode = static_cast<std::uint8_t>(cap.linuxCode + firstKeyCode);
    Typing typing{.shift = (keyState[VK_SHIFT] & KeyState::down) != 0,
                  .capsLock = (keyState[VK_CAPITAL] & KeyState::toggled) != 0,
                  .numLock = (keyState[VK_NUMLOCK] & KeyState::toggled) != 0};
    const bool altGr = (keyState[VK_CONTROL] & KeyState::down) && (keyState[VK_MENU] & KeyState::down);
    if (isOnKeypad(virtualKey))
        return altGr ? std::nullopt : std::optional(layout.typedBy(keyCode, {.numLock = true}));
    if (!altGr)
        return layout.typedBy(keyCode, typing);
    const std::uint8_t level = layout.typedBy(keyCode, typing).level;
    typing.altGr = true;
    const Typed& typed = layout.typedBy(keyCode, typing);
    return layout.altGrMask != 0 && typed.level != level ? std::optional(typed) : std::nullopt;
}

/// What the US table types with the key, without Control.
Typed typedByTable(const Cap& cap, UINT virtualKey, const BYTE* keyState)
{
    const bool shift = keyState[VK_SHIFT] & KeyState::down;
    const bool locked = isLetter(virtualKey) && (keyState[VK_CAPITAL] & KeyState::toggled);
    const char32_t character = shift != locked ? cap.shifted : cap.plain;
    return {xkb_utf32_to_keysym(character), character};
}

/// Copies as many UTF-16 units as fit, and answers their number.
int put(std::u32string_view text, LPWSTR buffer, int size)
{
    int count = 0;
    for (const char32_t character : text) {
        const bool pair = character > 0xFFFF;
        if (count + (pair ? 2 : 1) > size)
            break;
        if (pair) {
            buffer[count++] = static_cast<WCHAR>(0xD800 + ((character - 0x10000) >> 10));
            buffer[count++] = static_cast<WCHAR>(0xDC00 + ((character - 0x10000) & 0x3FF));
        } else {
            buffer[count++] = static_cast<WCHAR>(character);
        }
    }
    return count;
}

/// The thread's dead key that waits for the next key, as Windows keeps one for each thread.
thread_local std::uint32_t waitingDeadKey = 0;

/// A dead key waits, and answers -1 with its character. The key after it types what the two compose to, else both;
/// a space or another dead key gives the waiting key's character. A key that types nothing leaves it waiting.
int typeAfterDeadKey(const Typed& typed, LPWSTR buffer, int size, UINT flags)
{
    constexpr UINT keepState = 4;
    const std::uint32_t waiting = waitingDeadKey;
    if (typed.dead && waiting == 0) {
        if (!(flags & keepState))
            waitingDeadKey = typed.keysym;
        put(std::u32string(1, spacingCharacterOf(typed.keysym)), buffer, size);
        return -1;
    }
    constexpr char32_t firstPrintable = 0x20;
    if (typed.dead) {
        const char32_t both[] = {spacingCharacterOf(waiting), spacingCharacterOf(typed.keysym)};
        if (!(flags & keepState))
            waitingDeadKey = 0;
        return put({both, 2}, buffer, size);
    }
    if (typed.character == 0)
        return 0;
    if (waiting == 0 || typed.character < firstPrintable)
        return put(std::u32string(1, typed.character), buffer, size);
    if (!(flags & keepState))
        waitingDeadKey = 0;
    std::u32string text =
        typed.character == U' ' ? std::u32string(1, spacingCharacterOf(waiting)) : compose(waiting, typed.keysym);
    if (text.empty())
        text = {spacingCharacterOf(waiting), typed.character};
    return put(text, buffer, size);
}

const std::vector<LayoutPosition>& allLayoutPositions()
{
    static const std::vector<LayoutPosition> positions = [] {
        std::vector<LayoutPosition> found;
        for (const Cap& cap : allCaps()) {
            if (cap.byLayout)
                found.push_back({static_cast<std::uint8_t>(cap.linuxCode + firstKeyCode), cap.key.virtualKey});
        }
        return found;
    }();
    return positions;
}

} // namespace

std::optional<Key> windows::keyOfCode(std::uint8_t keyCode, bool numLock)
{
    const Cap* cap = capOfCode(keyCode);
    if (!cap)
        return std::nullopt;
    Key key = cap->key;
    if (!numLock && cap->withoutNumLock != 0)
        key.virtualKey = cap->withoutNumLock;
    if (cap->byLayout) {
        if (const auto layout = currentLayout())
            key.virtualKey = virtualKeyOf(*cap, layout.get());
    }
    return key.virtualKey != 0 ? std::optional(key) : std::nullopt;
}

bool windows::hasKey(std::uint8_t keyCode)
{
    return capOfCode(keyCode) != nullptr;
}

Typed windows::typedOnSpareCode(std::uint8_t keyCode, std::uint16_t modifiers, std::uint32_t time)
{
    const auto layout = currentLayout();
    const auto x = XConnection::get();
    if (!layout || !x || hasKey(keyCode))
        return {};
    const Typing typing{.shift = (modifiers & XCB_MOD_MASK_SHIFT) != 0,
                        .capsLock = (modifiers & XCB_MOD_MASK_LOCK) != 0,
                        .numLock = (modifiers & XCB_MOD_MASK_2) != 0,
                        .altGr = (modifiers & layout->altGrMask) != 0};
    return x->keymapHistory.typedAt(keyCode, time, typing).value_or(layout->typedBy(keyCode, typing));
}

std::optional<Key> windows::packetOfCode(std::uint8_t keyCode, std::uint16_t modifiers, std::uint32_t time)
{
    const char32_t character = typedOnSpareCode(keyCode, modifiers, time).character;
    return character != 0 ? std::optional(Key{VK_PACKET, 0, false, character}) : std::nullopt;
}

std::vector<WPARAM> windows::parametersOf(const Key& key)
{
    if (key.virtualKey != VK_PACKET)
        return {static_cast<WPARAM>(key.virtualKey)};
    std::array<WCHAR, 2> units{};
    const int count = put(std::u32string_view(&key.character, 1), units.data(), static_cast<int>(units.size()));
    std::vector<WPARAM> parameters;
    for (int i = 0; i < count; ++i)
        parameters.push_back(MAKEWPARAM(VK_PACKET, units[static_cast<std::size_t>(i)]));
    return parameters;
}

std::span<const LayoutPosition> windows::layoutPositions()
{
    return allLayoutPositions();
}

UINT MapVirtualKeyW(UINT code, UINT mapping)
{
    const auto layout = currentLayout();
    if (mapping == MAPVK_VK_TO_VSC) {
        const Cap* cap = capOfVirtualKey(code, layout.get());
        return cap ? cap->key.scanCode : 0;
    }
    if (mapping != MAPVK_VSC_TO_VK)
        return 0;
    // The keypad's keys before the ones that share their scan codes, as Num Lock were off.
    const Cap* cap = findCap([&](const Cap& other) { return other.key.scanCode == code && !other.key.extended; });
    if (!cap)
        cap = findCap([&](const Cap& other) { return other.key.scanCode == code; });
    if (!cap)
        return 0;
    return static_cast<UINT>(cap->withoutNumLock != 0 ? cap->withoutNumLock : virtualKeyOf(*cap, layout.get()));
}

int ToUnicode(UINT virtualKey, UINT, const BYTE* keyState, LPWSTR buffer, int size, UINT flags)
{
    if (!buffer || !keyState || size < 1)
        return 0;
    const auto layout = currentLayout();
    const Cap* cap = capOfVirtualKey(virtualKey, layout.get());
    if (!cap)
        return 0;
    const bool control = keyState[VK_CONTROL] & KeyState::down;
    const bool alt = keyState[VK_MENU] & KeyState::down;
    if (control && !alt) {
        if (!isLetter(virtualKey))
            return 0;
        *buffer = static_cast<WCHAR>(virtualKey - 'A' + 1);
        return 1;
    }
    if (layout && (cap->byLayout || isOnKeypad(virtualKey))) {
        const auto typed = typedByLayout(*layout, *cap, virtualKey, keyState);
        return typed ? typeAfterDeadKey(*typed, buffer, size, flags) : 0;
    }
    if (control || cap->plain == 0)
        return 0;
    return typeAfterDeadKey(typedByTable(*cap, virtualKey, keyState), buffer, size, flags);
}

BOOL TranslateMessage(const MSG* message)
{
    const bool system = message->message == WM_SYSKEYDOWN;
    if (message->message != WM_KEYDOWN && !system)
        return FALSE;
    const UINT character = system ? WM_SYSCHAR : WM_CHAR;
    if (LOWORD(message->wParam) == VK_PACKET)
        return PostMessageW(message->hwnd, character, HIWORD(message->wParam), message->lParam);
    constexpr int room = 8;
    WCHAR characters[room]{};
    const UINT scanCode = HIWORD(static_cast<ULONG_PTR>(message->lParam)) & 0xFF;
    const int count =
        ToUnicode(static_cast<UINT>(message->wParam), scanCode, inputState().keys.keys.data(), characters, room, 0);
    if (count < 0)
        PostMessageW(message->hwnd, system ? WM_SYSDEADCHAR : WM_DEADCHAR, characters[0], message->lParam);
    for (int i = 0; i < count; ++i)
        PostMessageW(message->hwnd, character, characters[i], message->lParam);
    return TRUE;
}

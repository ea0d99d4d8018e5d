#include "input/KeyboardLayout.h"

#include "input/InputState.h"

#include <windows/Input.h>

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
        caps.push_back({scanCode, {virtualKey, static_cast<UINT>(scanCode), false}, WCHAR(plain), WCHAR(shifted)});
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

const Cap* capOfVirtualKey(UINT virtualKey)
{
    return findCap([&](const Cap& cap) { return static_cast<UINT>(cap.key.virtualKey) == virtualKey; });
}

} // namespace

std::optional<Key> windows::keyOfCode(std::uint8_t keyCode, bool numLock)
{
    const Cap* cap = findCap([&](const Cap& other) { return other.linuxCode == keyCode - firstKeyCode; });
    if (!cap)
        return std::nullopt;
    Key key = cap->key;
    if (!numLock && cap->withoutNumLock != 0)
        key.virtualKey = cap->withoutNumLock;
    return key;
}

UINT MapVirtualKeyW(UINT code, UINT mapping)
{
    const Cap* cap = mapping == MAPVK_VK_TO_VSC ? capOfVirtualKey(code) : nullptr;
    return cap ? cap->key.scanCode : 0;
}

int ToUnicode(UINT virtualKey, UINT, const BYTE* keyState, LPWSTR buffer, int size, UINT)
{
    const Cap* cap = capOfVirtualKey(virtualKey);
    if (!cap || cap->plain == 0 || size < 1)
        return 0;
    const bool letter = virtualKey >= 'A' && virtualKey <= 'Z';
    if (keyState[VK_CONTROL] & KeyState::down) {
        if (!letter || (keyState[VK_MENU] & KeyState::down))
            return 0;
        *buffer = static_cast<WCHAR>(virtualKey - 'A' + 1);
        return 1;
    }
    const bool shift = keyState[VK_SHIFT] & KeyState::down;
    const bool locked = letter && (keyState[VK_CAPITAL] & KeyState::toggled);
    *buffer = shift != locked ? cap->shifted : cap->plain;
    return 1;
}

BOOL TranslateMessage(const MSG* message)
{
    if (message->message != WM_KEYDOWN && message->message != WM_SYSKEYDOWN)
        return FALSE;
    WCHAR character = 0;
    if (ToUnicode(static_cast<UINT>(message->wParam), 0, inputState().keys.keys.data(), &character, 1, 0) == 1)
        PostMessageW(message->hwnd, message->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR, character, message->lParam);
    return TRUE;
}

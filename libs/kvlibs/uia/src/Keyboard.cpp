#include <uia/Keyboard.h>

#include <uia/Events.h>
#include <uia/PlugInFormatInfo.h>
#include <windows/Characters.h>
#include <windows/Input.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

namespace KV::UIA {
namespace {

using Table = std::array<std::int32_t, 256>;
using Entry = std::pair<int, std::int32_t>;

constexpr std::int32_t unknown = -1;

/// Where the keypad's keys stand in the scan-code table.
constexpr unsigned keypadOffset = 0x80;

template <std::size_t count>
constexpr Table tableOf(const Entry (&entries)[count])
{
    Table table{};
    table.fill(unknown);
    for (const Entry& entry : entries)
        table[entry.first] = entry.second;
    return table;
}

constexpr void putRun(Table& table, unsigned first, std::string_view characters, std::int32_t flags = 0)
{
    for (const char character : characters)
        table[first++] = character | flags;
}

constexpr Table scanCodeTable = [] {
    Table table = tableOf({{0x01, Key::Escape},
                           {0x0E, Key::Backspace},
                           {0x0F, Key::Tab},
                           {0x1C, Key::Enter},
                           {0x47, Key::Home},
                           {0x48, Key::Up},
                           {0x49, Key::PageUp},
                           {0x4B, Key::Left},
                           {0x4D, Key::Right},
                           {0x4F, Key::End},
                           {0x50, Key::Down},
                           {0x51, Key::PageDown},
                           {0x52, Key::Insert},
                           {0x53, Key::Delete},
                           {0x57, Key::Function + 11},
                           {0x58, Key::Function + 12},
                           {0xC5, Key::NumLock}});
    putRun(table, 0x02, "1234567890-=");
    putRun(table, 0x10, "QWERTYUIOP[]");
    putRun(table, 0x1E, "ASDFGHJKL;\"~");
    putRun(table, 0x2B, "\\ZXCVBNM,./");
    putRun(table, 0x39, " ");
    putRun(table, 0x3B, "\1\2\3\4\5\6\7\10\11\12", Key::Function);
    putRun(table, 0xB5, "/", Key::Keypad);
    putRun(table, 0xB7, "*", Key::Keypad);
    putRun(table, 0xC7, "789-456+1230,", Key::Keypad);
    return table;
}();

/// The keys that are the same in every layout.
constexpr Table defaultVirtualKeys = [] {
    Table table = tableOf({{VK_BACK, Key::Backspace},
                           {VK_TAB, Key::Tab},
                           {VK_RETURN, Key::Enter},
                           {VK_ESCAPE, Key::Escape},
                           {VK_PRIOR, Key::PageUp},
                           {VK_NEXT, Key::PageDown},
                           {VK_END, Key::End},
                           {VK_HOME, Key::Home},
                           {VK_LEFT, Key::Left},
                           {VK_UP, Key::Up},
                           {VK_RIGHT, Key::Right},
                           {VK_DOWN, Key::Down},
                           {VK_INSERT, Key::Insert},
                           {VK_DELETE, Key::Delete},
                           {VK_NUMLOCK, Key::NumLock}});
    putRun(table, VK_NUMPAD0, "0123456789*+", Key::Keypad);
    putRun(table, VK_SUBTRACT, "-,/", Key::Keypad);
    for (int number = 1; number <= 12; ++number)
        table[VK_F1 + number - 1] = Key::Function + number;
    return table;
}();

Table virtualKeys = defaultVirtualKeys;

/// What the key types by itself, in upper case.
std::optional<std::int32_t> characterOf(UINT virtualKey, UINT scanCode)
{
    constexpr int room = 10;
    const std::array<BYTE, 256> noKeysDown{};
    std::array<WCHAR, room> typed{};
    const int count = ToUnicode(virtualKey, scanCode, noKeysDown.data(), typed.data(), room, 0);
    if (count == 0)
        return std::nullopt;
    // A dead key answers a negative count; after one, the key's own character comes last.
    WCHAR text[] = {typed[static_cast<std::size_t>(std::clamp(count, 1, room) - 1)], 0};
    return *CharUpperW(text);
}

bool isOnKeypad(std::uint64_t key, bool extended)
{
    if (key == VK_RETURN)
        return extended;
    if ((key >= VK_PRIOR && key <= VK_DOWN) || key == VK_INSERT || key == VK_DELETE)
        return !extended;
    return key >= VK_NUMPAD0 && key <= VK_DIVIDE;
}

bool isDown(int virtualKey)
{
    return GetKeyState(virtualKey) < 0;
}

} // namespace

std::uint32_t getKeyModifiers()
{
    // An AAX host keeps the Alt key's messages to itself.
    const bool alt =
        isDown(VK_MENU) || (PlugInFormatInfo::instance().format == PlugInFormat::Aax && GetAsyncKeyState(VK_MENU) < 0);
    std::uint32_t mask = 0;
    for (const auto& [set, bit] : {std::pair{isDown(VK_SHIFT), Modifier::Shift},
                                   {isDown(VK_CONTROL), Modifier::Control},
                                   {alt, Modifier::Alt},
                                   {(GetKeyState(VK_CAPITAL) & 1) != 0, Modifier::CapsLock}}) {
        if (set)
            mask |= bit;
    }
    return mask != 0 && (isDown(VK_LWIN) || isDown(VK_RWIN)) ? mask | Modifier::WindowsKey : mask;
}

bool DETAIL::buildKeyboardTables()
{
    static bool built = false;
    if (!built)
        refreshKeyboardLayout();
    built = true;
    return true;
}

void DETAIL::refreshKeyboardLayout()
{
    virtualKeys = defaultVirtualKeys;
    for (UINT key = 0; key < virtualKeys.size(); ++key) {
        if (virtualKeys[key] == unknown)
            virtualKeys[key] = characterOf(key, MapVirtualKeyW(key, MAPVK_VK_TO_VSC)).value_or(unknown);
    }
    // Two spaces use up any dead key that the questions have left pending.
    constexpr UINT spaceScanCode = 57;
    characterOf(VK_SPACE, spaceScanCode);
    characterOf(VK_SPACE, spaceScanCode);
}

std::int32_t DETAIL::translateKey(std::uint64_t virtualKey, std::int64_t lParam, std::int32_t* keyId, bool cache)
{
    const WORD flags = HIWORD(static_cast<ULONG_PTR>(lParam));
    const unsigned scanCode = flags & 0xFF;
    const bool inTable = virtualKey < virtualKeys.size();
    std::int32_t code = inTable ? virtualKeys[virtualKey] : unknown;
    if (code == unknown) {
        code = characterOf(static_cast<UINT>(virtualKey), scanCode).value_or(0);
        if (inTable && cache)
            virtualKeys[virtualKey] = code;
    }
    if (isOnKeypad(virtualKey, flags & KF_EXTENDED))
        code |= Key::Keypad;

    const unsigned place = code & Key::Keypad ? scanCode + keypadOffset : scanCode;
    *keyId = place < scanCodeTable.size() ? scanCodeTable[place] : unknown;
    return code | static_cast<std::int32_t>(getKeyModifiers());
}

} // namespace KV::UIA

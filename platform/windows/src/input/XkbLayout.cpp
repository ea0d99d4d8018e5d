#include "input/XkbLayout.h"

#include "Immortal.h"
#include "input/KeyboardLayout.h"
#include "input/XkbProtocol.h"
#include "screen/XConnection.h"

#include <windows/Input.h>

#include <xkbcommon/xkbcommon-compose.h>
#include <xkbcommon/xkbcommon-x11.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <utility>

namespace windows {
namespace {

constexpr int firstKeyCode = 8;

struct FreeKeymap {
    void operator()(xkb_keymap* keymap) const { xkb_keymap_unref(keymap); }
};

struct FreeState {
    void operator()(xkb_state* state) const { xkb_state_unref(state); }
};

using Keymap = std::unique_ptr<xkb_keymap, FreeKeymap>;
using State = std::unique_ptr<xkb_state, FreeState>;

/// What the keyboard knows of the display that it read last. Everything here is under `mutex`.
struct Keyboard {
    std::mutex mutex;
    xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);

    const XConnection* display = nullptr; ///< The connection that the rest was read from; only compared
    std::weak_ptr<XConnection> alive;     ///< Whether that connection is still there
    std::int32_t device = -1;
    std::uint8_t firstEvent = 0;
    Keymap keymap;
    xkb_layout_index_t group = 0;
    std::shared_ptr<const Layout> layout;

    bool composeLoaded = false;
    xkb_compose_table* composeTable = nullptr;
    xkb_compose_state* composeState = nullptr;
};

Keyboard& keyboard()
{
    return immortal<Keyboard>();
}

/// The dead keysyms lie in three runs: the accents, the dead vowels up to dead_greek, and the marks added for a German
/// layout. Between the first two lie the keysyms that switch AccessX features, which are not dead.
bool isDeadKeysym(xkb_keysym_t keysym)
{
    return (keysym >= XKB_KEY_dead_grave && keysym <= XKB_KEY_dead_currency) ||
           (keysym >= XKB_KEY_dead_a && keysym <= XKB_KEY_dead_greek) ||
           (keysym >= XKB_KEY_dead_lowline && keysym <= XKB_KEY_dead_longsolidusoverlay);
}

xkb_mod_mask_t maskOf(xkb_keymap* keymap, const char* name)
{
    const xkb_mod_index_t index = xkb_keymap_mod_get_index(keymap, name);
    return index == XKB_MOD_INVALID ? 0 : xkb_mod_mask_t{1} << index;
}

/// The keys of the layout's level three, which Windows calls AltGr, and the real modifiers that they set; none when it
/// has no such key.
void findAltGr(Layout& layout, xkb_keymap* keymap, xkb_layout_index_t group)
{
    constexpr std::uint16_t realModifiers = 0xFF;
    for (xkb_keycode_t key = xkb_keymap_min_keycode(keymap);
         key <= std::min(xkb_keymap_max_keycode(keymap), xkb_keycode_t{UINT8_MAX}); ++key) {
        const xkb_keysym_t* keysyms = nullptr;
        const int count = xkb_keymap_key_get_syms_by_level(keymap, key, group, 0, &keysyms);
        if (count != 1 || keysyms[0] != XKB_KEY_ISO_Level3_Shift)
            continue;
        const State state(xkb_state_new(keymap));
        xkb_state_update_key(state.get(), key, XKB_KEY_DOWN);
        layout.altGrMask |=
            static_cast<std::uint16_t>(xkb_state_serialize_mods(state.get(), XKB_STATE_MODS_DEPRESSED) & realModifiers);
        layout.altGrKeys.set(key);
    }
}

/// The virtual key of a letter or digit that a key types, else 0.
int virtualKeyOfLetterOrDigit(char32_t typed)
{
    if ((typed >= U'a' && typed <= U'z') || (typed >= U'A' && typed <= U'Z'))
        return static_cast<int>(typed & ~char32_t{0x20});
    return typed >= U'0' && typed <= U'9' ? static_cast<int>(typed) : 0;
}

/// Letters and digits take their virtual keys from what they type, unshifted or shifted, as Windows' layouts give them;
/// those that no key types stay at their places on the US keyboard. Only then do the four signs that Windows names the
/// same in every layout take theirs, so that a sign on a letter's or digit's key leaves it its virtual key. The other
/// keys keep the ones of their places on the US keyboard where those are free, and a key still without one takes a
/// named sign's before any other that is left.
void giveVirtualKeys(Layout& layout)
{
    const auto positions = layoutPositions();
    std::array<bool, 256> taken{};
    const auto give = [&](std::uint8_t keyCode, int virtualKey) {
        if (virtualKey == 0 || layout.virtualKeys[keyCode] != 0 || taken[static_cast<BYTE>(virtualKey)])
            return;
        layout.virtualKeys[keyCode] = virtualKey;
        layout.keyCodes[static_cast<BYTE>(virtualKey)] = keyCode;
        taken[static_cast<BYTE>(virtualKey)] = true;
    };
    const auto typedAt = [&](std::uint8_t keyCode, bool shifted) {
        return layout.typedBy(keyCode, {.shift = shifted}).character;
    };

    for (const bool shifted : {false, true}) {
        for (const LayoutPosition& position : positions)
            give(position.keyCode, virtualKeyOfLetterOrDigit(typedAt(position.keyCode, shifted)));
    }
    for (const LayoutPosition& position : positions) {
        if (virtualKeyOfLetterOrDigit(static_cast<char32_t>(position.usVirtualKey)) != 0)
            give(position.keyCode, position.usVirtualKey);
    }
    constexpr std::pair<char32_t, int> signs[] = {
        {U'+', VK_OEM_PLUS}, {U',', VK_OEM_COMMA}, {U'-', VK_OEM_MINUS}, {U'.', VK_OEM_PERIOD}};
    for (const bool shifted : {false, true}) {
        for (const LayoutPosition& position : positions) {
            const char32_t typed = typedAt(position.keyCode, shifted);
            for (const auto& [sign, virtualKey] : signs) {
                if (typed == sign)
                    give(position.keyCode, virtualKey);
            }
        }
    }
    for (const LayoutPosition& position : positions)
        give(position.keyCode, position.usVirtualKey);
    constexpr int spareKeys[] = {VK_OEM_PLUS, VK_OEM_COMMA, VK_OEM_MINUS, VK_OEM_PERIOD, VK_OEM_1, VK_OEM_2,  VK_OEM_3,
                                 VK_OEM_4,    VK_OEM_5,     VK_OEM_6,     VK_OEM_7,      VK_OEM_8, VK_OEM_102};
    for (const LayoutPosition& position : positions) {
        for (const int virtualKey : spareKeys)
            give(position.keyCode, virtualKey);
    }
}

std::shared_ptr<const Layout> tabulate(xkb_keymap* keymap, xkb_layout_index_t group)
{
    auto layout = std::make_shared<Layout>();
    findAltGr(*layout, keymap, group);
    const xkb_mod_mask_t shift = maskOf(keymap, XKB_MOD_NAME_SHIFT);
    const xkb_mod_mask_t capsLock = maskOf(keymap, XKB_MOD_NAME_CAPS);
    const xkb_mod_mask_t numLock = maskOf(keymap, XKB_MOD_NAME_NUM);
    const State state(xkb_state_new(keymap));
    for (int index = 0; index < Layout::combinations; ++index) {
        const xkb_mod_mask_t depressed = (index & 1 ? shift : 0) | (index & 8 ? layout->altGrMask : 0);
        const xkb_mod_mask_t locked = (index & 2 ? capsLock : 0) | (index & 4 ? numLock : 0);
        xkb_state_update_mask(state.get(), depressed, 0, locked, 0, 0, group);
        for (xkb_keycode_t key = std::max(xkb_keymap_min_keycode(keymap), xkb_keycode_t{firstKeyCode});
             key <= std::min(xkb_keymap_max_keycode(keymap), xkb_keycode_t{UINT8_MAX}); ++key) {
            const xkb_keysym_t keysym = xkb_state_key_get_one_sym(state.get(), key);
            const xkb_layout_index_t keyGroup = xkb_state_key_get_layout(state.get(), key);
            layout->typed[key][index] = {keysym, xkb_keysym_to_utf32(keysym),
                                         static_cast<std::uint8_t>(xkb_state_key_get_level(state.get(), key, keyGroup)),
                                         isDeadKeysym(keysym)};
        }
    }
    giveVirtualKeys(*layout);
    return layout;
}

/// The layout as the keyboard's keys have it: what a spare key code types is no part of it.
Layout keysOf(const Layout& layout)
{
    Layout keys = layout;
    for (int keyCode = 0; keyCode <= UINT8_MAX; ++keyCode) {
        if (!hasKey(static_cast<std::uint8_t>(keyCode)))
            keys.typed[static_cast<std::size_t>(keyCode)] = {};
    }
    return keys;
}

/// Answers whether the layout is another than before. What the spare key codes type is taken without a word.
bool takeLayout(Keyboard& keys)
{
    std::shared_ptr<const Layout> layout = keys.keymap ? tabulate(keys.keymap.get(), keys.group) : nullptr;
    const bool changed =
        (layout == nullptr) != (keys.layout == nullptr) || (layout && keysOf(*layout) != keysOf(*keys.layout));
    keys.layout = std::move(layout);
    return changed;
}

/// Reads the core keyboard's keymap and group.
void readKeymap(Keyboard& keys, const XConnection& x)
{
    Keymap keymap(xkb_x11_keymap_new_from_device(keys.context, x.raw, keys.device, XKB_KEYMAP_COMPILE_NO_FLAGS));
    const State state(keymap ? xkb_x11_state_new_from_device(keymap.get(), x.raw, keys.device) : nullptr);
    keys.group = state ? xkb_state_serialize_layout(state.get(), XKB_STATE_LAYOUT_EFFECTIVE) : 0;
    keys.keymap = state ? std::move(keymap) : nullptr;
}

/// New keymaps, changed keys and another group: the events that change what the keys type.
void askForChanges(const Keyboard& keys, const XConnection& x)
{
    x.run(windows_xkb_select_changes, keys.device);
}

void load(Keyboard& keys, const std::shared_ptr<XConnection>& x)
{
    keys.display = x.get();
    keys.alive = x;
    keys.device = -1;
    keys.firstEvent = 0;
    keys.keymap = nullptr;
    std::uint16_t major = 0;
    std::uint16_t minor = 0;
    std::uint8_t firstError = 0;
    if (x && keys.context &&
        xkb_x11_setup_xkb_extension(x->raw, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
                                    XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, &major, &minor, &keys.firstEvent,
                                    &firstError)) {
        keys.device = xkb_x11_get_core_keyboard_device_id(x->raw);
        if (keys.device >= 0) {
            askForChanges(keys, *x);
            readKeymap(keys, *x);
        }
    }
    takeLayout(keys);
}

bool isCurrent(const Keyboard& keys, const std::shared_ptr<XConnection>& x)
{
    return keys.display == x.get() && (!x || !keys.alive.expired());
}

/// The locale's table, or the one of UTF-8 English where the locale has none that the library can read.
xkb_compose_table* composeTableFor(xkb_context* context)
{
    const char* locale = nullptr;
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        locale = std::getenv(name);
        if (locale && *locale)
            break;
    }
    const std::string_view name = locale ? locale : "";
    const bool utf8 = name.find("UTF-8") != std::string_view::npos || name.find("utf8") != std::string_view::npos;
    xkb_compose_table* table =
        utf8 ? xkb_compose_table_new_from_locale(context, locale, XKB_COMPOSE_COMPILE_NO_FLAGS) : nullptr;
    return table ? table : xkb_compose_table_new_from_locale(context, "C.UTF-8", XKB_COMPOSE_COMPILE_NO_FLAGS);
}

std::u32string utf32Of(std::string_view text)
{
    std::u32string result;
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t character = length == 1 ? lead : lead & (0x7F >> length);
        for (int i = 1; i < length && at + i < text.size(); ++i)
            character = character << 6 | (static_cast<unsigned char>(text[at + i]) & 0x3F);
        result.push_back(character);
        at += length;
    }
    return result;
}

} // namespace

std::shared_ptr<const Layout> currentLayout()
{
    Keyboard& keys = keyboard();
    const auto x = XConnection::get();
    const std::lock_guard lock(keys.mutex);
    if (!isCurrent(keys, x))
        load(keys, x);
    return keys.layout;
}

bool followKeyboard(const XConnection& x, const xcb_generic_event_t& event)
{
    constexpr int sentByClient = 0x80;
    const int type = event.response_type & ~sentByClient;
    Keyboard& keys = keyboard();
    const std::lock_guard lock(keys.mutex);
    if (keys.display != &x || keys.device < 0)
        return false;
    if (type == XCB_MAPPING_NOTIFY) {
        if (reinterpret_cast<const xcb_mapping_notify_event_t&>(event).request == XCB_MAPPING_POINTER)
            return false;
    } else if (type != keys.firstEvent || keys.firstEvent == 0) {
        return false;
    }

    const windows_xkb_notice notice = type == XCB_MAPPING_NOTIFY ? windows_xkb_notice{} : windows_xkb_notice_of(&event);
    if (type == XCB_MAPPING_NOTIFY || notice.kind == windows_xkb_keymap_notice) {
        if (type != XCB_MAPPING_NOTIFY && notice.device != keys.device)
            return false;
        readKeymap(keys, x);
    } else if (notice.kind == windows_xkb_state_notice && notice.device == keys.device && notice.group != keys.group) {
        keys.group = notice.group;
    } else {
        return false;
    }
    return takeLayout(keys);
}

std::u32string compose(std::uint32_t deadKeysym, std::uint32_t keysym)
{
    Keyboard& keys = keyboard();
    const std::lock_guard lock(keys.mutex);
    if (!std::exchange(keys.composeLoaded, true) && keys.context) {
        keys.composeTable = composeTableFor(keys.context);
        keys.composeState =
            keys.composeTable ? xkb_compose_state_new(keys.composeTable, XKB_COMPOSE_STATE_NO_FLAGS) : nullptr;
    }
    xkb_compose_state* state = keys.composeState;
    if (!state)
        return {};
    xkb_compose_state_reset(state);
    xkb_compose_state_feed(state, deadKeysym);
    xkb_compose_state_feed(state, keysym);
    if (xkb_compose_state_get_status(state) != XKB_COMPOSE_COMPOSED)
        return {};
    std::array<char, 64> text{};
    const int length = xkb_compose_state_get_utf8(state, text.data(), text.size());
    if (length > 0 && static_cast<std::size_t>(length) < text.size())
        return utf32Of({text.data(), static_cast<std::size_t>(length)});
    const char32_t character = xkb_keysym_to_utf32(xkb_compose_state_get_one_sym(state));
    return character != 0 ? std::u32string(1, character) : std::u32string();
}

char32_t spacingCharacterOf(std::uint32_t deadKeysym)
{
    constexpr std::pair<xkb_keysym_t, char32_t> characters[] = {
        {XKB_KEY_dead_grave, U'`'},
        {XKB_KEY_dead_acute, U'\u00B4'},
        {XKB_KEY_dead_circumflex, U'^'},
        {XKB_KEY_dead_tilde, U'~'},
        {XKB_KEY_dead_macron, U'\u00AF'},
        {XKB_KEY_dead_breve, U'\u02D8'},
        {XKB_KEY_dead_abovedot, U'\u02D9'},
        {XKB_KEY_dead_diaeresis, U'\u00A8'},
        {XKB_KEY_dead_abovering, U'\u02DA'},
        {XKB_KEY_dead_doubleacute, U'\u02DD'},
        {XKB_KEY_dead_caron, U'\u02C7'},
        {XKB_KEY_dead_cedilla, U'\u00B8'},
        {XKB_KEY_dead_ogonek, U'\u02DB'},
        {XKB_KEY_dead_iota, U'\u037A'},
        {XKB_KEY_dead_voiced_sound, U'\u309B'},
        {XKB_KEY_dead_semivoiced_sound, U'\u309C'},
        {XKB_KEY_dead_abovecomma, U'\u1FBF'},
        {XKB_KEY_dead_abovereversedcomma, U'\u1FFE'},
        {XKB_KEY_dead_doublegrave, U'\u02F5'},
        {XKB_KEY_dead_belowring, U'\u02F3'},
        {XKB_KEY_dead_belowmacron, U'\u02CD'},
        {XKB_KEY_dead_belowcircumflex, U'\uA788'},
        {XKB_KEY_dead_belowtilde, U'\u02F7'},
        {XKB_KEY_dead_belowcomma, U','},
        {XKB_KEY_dead_currency, U'\u00A4'},
        {XKB_KEY_dead_lowline, U'_'},
        {XKB_KEY_dead_aboveverticalline, U'\u02C8'},
        {XKB_KEY_dead_belowverticalline, U'\u02CC'},
        {XKB_KEY_dead_longsolidusoverlay, U'/'},
    };
    for (const auto& [keysym, character] : characters) {
        if (keysym == deadKeysym)
            return character;
    }
    // A dead vowel stands for its vowel.
    constexpr std::u32string_view vowels = U"aAeEiIoOuU\u0259\u018F";
    if (deadKeysym >= XKB_KEY_dead_a && deadKeysym < XKB_KEY_dead_a + vowels.size())
        return vowels[deadKeysym - XKB_KEY_dead_a];
    // The marks that have no spacing form, as the dot or the hook below, give what the compose table gives them.
    const std::u32string alone = compose(deadKeysym, XKB_KEY_space);
    return alone.size() == 1 ? alone.front() : 0;
}

} // namespace windows

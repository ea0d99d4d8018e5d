#include <support/RecordingTest.h>

#include <windows/Input.h>
#include <windows/Placement.h>
#include <windows/Window.h>

#include <gmock/gmock.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>
#include <xkbcommon/xkbcommon.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <span>
#include <string>
#include <utility>

using namespace support;
using testing::ElementsAre;

namespace {

/// Sets the X server's layout, as a user would.
void setLayout(const std::string& layout)
{
    ASSERT_EQ(std::system(("setxkbmap " + layout).c_str()), 0);
}

/// Gives the X server a keymap of its own: the US layout with these keys changed, as a user's own keymap would.
void loadUsKeymapWith(const std::string& keys)
{
    const std::string keymap = "xkb_keymap {\n"
                               "    xkb_keycodes { include \"evdev+aliases(qwerty)\" };\n"
                               "    xkb_types { include \"complete\" };\n"
                               "    xkb_compat { include \"complete\" };\n"
                               "    xkb_symbols { include \"pc+us+inet(evdev)\"\n" +
                               keys + "    };\n};\n";
    FILE* compiler = popen("xkbcomp -w 0 - \"$DISPLAY\"", "w");
    ASSERT_NE(compiler, nullptr);
    const bool written = std::fputs(keymap.c_str(), compiler) >= 0;
    ASSERT_EQ(pclose(compiler), 0);
    ASSERT_TRUE(written);
}

/// Maps a keysym onto a key code that no key has, for as long as it lives, as a program does that types a character
/// which no key types.
class SpareKeyCode {
public:
    static constexpr xcb_keycode_t code = 8; ///< The first that X11 counts; no key has it

    SpareKeyCode(xcb_connection_t* connection, const char* keysym) : connection(connection)
    {
        const auto mapping =
            xcb_get_keyboard_mapping_reply(connection, xcb_get_keyboard_mapping(connection, code, 1), nullptr);
        const std::span<const xcb_keysym_t> mapped(
            mapping ? xcb_get_keyboard_mapping_keysyms(mapping) : nullptr,
            mapping ? static_cast<std::size_t>(xcb_get_keyboard_mapping_keysyms_length(mapping)) : 0);
        EXPECT_TRUE(mapping && std::ranges::count(mapped, XKB_KEY_NoSymbol) == std::ssize(mapped))
            << "the key code is not spare";
        std::free(mapping);
        map(xkb_keysym_from_name(keysym, XKB_KEYSYM_NO_FLAGS));
    }

    ~SpareKeyCode() { map(XKB_KEY_NoSymbol); }
    SpareKeyCode(const SpareKeyCode&) = delete;
    SpareKeyCode& operator=(const SpareKeyCode&) = delete;

private:
    void map(xcb_keysym_t keysym) const
    {
        xcb_generic_error_t* error =
            xcb_request_check(connection, xcb_change_keyboard_mapping_checked(connection, 1, code, 1, &keysym));
        EXPECT_EQ(error, nullptr);
        std::free(error);
    }

    xcb_connection_t* const connection;
};

/// What `ToUnicode` answers for the key with this scan code, and the characters.
struct Typed {
    int count;
    std::u16string characters;

    bool operator==(const Typed&) const = default;

    friend void PrintTo(const Typed& typed, std::ostream* out)
    {
        *out << typed.count;
        for (const char16_t unit : typed.characters)
            *out << " U+" << std::hex << static_cast<int>(unit) << std::dec;
    }
};

Typed type(UINT virtualKey, std::initializer_list<int> held = {}, UINT flags = 0)
{
    std::array<BYTE, 256> keys{};
    for (const int key : held)
        keys[static_cast<BYTE>(key)] = 0x80;
    std::array<WCHAR, 8> buffer{};
    const int count = ToUnicode(virtualKey, MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC), keys.data(), buffer.data(),
                                static_cast<int>(buffer.size()), flags);
    return {count, std::u16string(buffer.data(), static_cast<std::size_t>(std::abs(count)))};
}

UINT keyAt(UINT scanCode)
{
    return MapVirtualKeyW(scanCode, MAPVK_VSC_TO_VK);
}

constexpr UINT scanCodeOfUsZ = 0x2C;
constexpr UINT scanCodeOfUsY = 0x15;
constexpr UINT scanCodeRightOfL = 0x27;
constexpr UINT scanCodeRightOfP = 0x1A;
constexpr UINT scanCodeOfCircumflex = 0x29; ///< Left of 1 on a German keyboard, dead
constexpr UINT scanCodeOfAcute = 0x0D;      ///< Left of Backspace on a German keyboard, dead

/// Each test begins with the US layout and leaves it so, for the one that follows in the same program.
struct Keyboard : RecordingTest {
    void TearDown() override
    {
        switchTo("us");
        RecordingTest::TearDown();
    }

    /// Changes the layout and waits until the window has been told.
    void switchTo(const std::string& layout)
    {
        change(layout, [&] { setLayout(layout); });
    }

    void switchToUsWith(const std::string& keys)
    {
        change(keys, [&] { loadUsKeymapWith(keys); });
    }

    /// The server tells of nothing when the keymap is the one that it has already.
    void change(const std::string& keymap, const std::function<void()>& load)
    {
        if (keymap == current)
            return;
        const int before = count(own, WM_INPUTLANGCHANGE);
        load();
        current = keymap;
        EXPECT_TRUE(runUntil([&] { return count(own, WM_INPUTLANGCHANGE) > before; })) << keymap;
    }

    static std::vector<WPARAM> parametersOf(UINT message)
    {
        std::vector<WPARAM> found;
        for (const MSG& m : received) {
            if (m.message == message)
                found.push_back(m.wParam);
        }
        return found;
    }

    std::string current = "us";
};

TEST_F(Keyboard, TheGermanLayoutSwapsYAndZAndTypesUmlautsIntoAWindow)
{
    switchTo("de");
    EXPECT_EQ(keyAt(scanCodeOfUsZ), UINT{'Y'});
    EXPECT_EQ(keyAt(scanCodeOfUsY), UINT{'Z'});
    EXPECT_EQ(MapVirtualKeyW('Y', MAPVK_VK_TO_VSC), scanCodeOfUsZ);
    EXPECT_EQ(MapVirtualKeyW('Z', MAPVK_VK_TO_VSC), scanCodeOfUsY);
    EXPECT_EQ(type(keyAt(scanCodeRightOfL)), (Typed{1, u"ö"}));
    EXPECT_EQ(type(keyAt(scanCodeRightOfP), {VK_SHIFT}), (Typed{1, u"Ü"}));
    EXPECT_EQ(type('Q', {VK_CONTROL, VK_MENU}), (Typed{1, u"@"})) << "AltGr is Control with Alt";
    EXPECT_EQ(type('A', {VK_CONTROL, VK_MENU}), (Typed{1, u"æ"})) << "X11's German layout has more of them";
    EXPECT_EQ(type(VK_OEM_PLUS, {VK_CONTROL, VK_MENU}), (Typed{1, u"~"}));

    SetFocus(own);
    xdotool("key y odiaeresis udiaeresis shift+odiaeresis");
    ASSERT_TRUE(runUntil([] { return parametersOf(WM_CHAR).size() >= 4; }));
    EXPECT_THAT(parametersOf(WM_CHAR), ElementsAre(u'y', u'ö', u'ü', u'Ö'));
    const auto firstDown = std::ranges::find(received, UINT{WM_KEYDOWN}, &MSG::message);
    ASSERT_NE(firstDown, received.end());
    EXPECT_EQ(firstDown->wParam, WPARAM{'Y'});
    EXPECT_EQ(HIWORD(firstDown->lParam) & 0xFF, scanCodeOfUsZ);
    EXPECT_EQ(parametersOf(WM_KEYDOWN).at(1), keyAt(scanCodeRightOfL));
}

TEST_F(Keyboard, AltGrTypesTheThirdLevelIntoAWindow)
{
    switchTo("de");
    SetFocus(own);
    constexpr int rightAlt = 108; ///< AltGr here; the name ISO_Level3_Shift would pick a key code that no key has
    xdotool("key " + std::to_string(rightAlt) + "+q");
    ASSERT_TRUE(runUntil([] { return !parametersOf(WM_CHAR).empty(); }));
    EXPECT_THAT(parametersOf(WM_CHAR), ElementsAre(u'@'));
    EXPECT_EQ(count(own, WM_SYSCHAR), 0);
    EXPECT_EQ(count(own, WM_SYSKEYDOWN), 0) << "AltGr holds Control from its own press on";
    ASSERT_TRUE(runUntil([&] { return count(own, WM_KEYUP) + count(own, WM_SYSKEYUP) == 2; }));
    EXPECT_GE(GetKeyState(VK_CONTROL), 0) << "and lets it go with its release";
    EXPECT_GE(GetKeyState(VK_MENU), 0);
}

TEST_F(Keyboard, ADeadKeyWaitsAndTheNextKeyComposesWithIt)
{
    switchTo("de");
    const UINT circumflex = keyAt(scanCodeOfCircumflex);
    const UINT acute = keyAt(scanCodeOfAcute);
    EXPECT_EQ(type(circumflex), (Typed{-1, u"^"}));
    EXPECT_EQ(type('A'), (Typed{1, u"â"}));
    EXPECT_EQ(type(acute), (Typed{-1, u"´"}));
    EXPECT_EQ(type('E', {VK_SHIFT}), (Typed{1, u"É"}));
    EXPECT_EQ(type(circumflex), (Typed{-1, u"^"}));
    EXPECT_EQ(type(VK_SHIFT), (Typed{0, u""})) << "a key that types nothing leaves it waiting";
    EXPECT_EQ(type('X'), (Typed{2, u"^x"})) << "what does not compose comes out as both";
    EXPECT_EQ(type('X'), (Typed{1, u"x"}));
    EXPECT_EQ(type(circumflex), (Typed{-1, u"^"}));
    EXPECT_EQ(type(VK_SPACE), (Typed{1, u"^"}));
    EXPECT_EQ(type(acute), (Typed{-1, u"´"}));
    EXPECT_EQ(type('O', {}, 4), (Typed{1, u"ó"})) << "the flag 4 leaves the keyboard's state as it is";
    EXPECT_EQ(type('O'), (Typed{1, u"ó"}));
    EXPECT_EQ(type('O'), (Typed{1, u"o"}));

    SetFocus(own);
    xdotool("key dead_circumflex a dead_acute e");
    ASSERT_TRUE(runUntil([] { return parametersOf(WM_CHAR).size() >= 2; }));
    EXPECT_THAT(parametersOf(WM_DEADCHAR), ElementsAre(u'^', u'´'));
    EXPECT_THAT(parametersOf(WM_CHAR), ElementsAre(u'â', u'é'));
}

TEST_F(Keyboard, EveryChangeOfLayoutReachesEveryWindowOnce)
{
    HWND child =
        CreateWindowExW(0, u"Recorder", u"Child", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, own, nullptr, nullptr, nullptr);
    HWND other =
        CreateWindowExW(0, u"Recorder", u"Other", WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
    runPendingMessages();
    switchTo("de");
    runPendingMessages();
    EXPECT_EQ(count(own, WM_INPUTLANGCHANGE), 1);
    EXPECT_EQ(count(child, WM_INPUTLANGCHANGE), 1);
    EXPECT_EQ(count(other, WM_INPUTLANGCHANGE), 1);
    switchTo("fr");
    switchTo("us");
    runPendingMessages();
    EXPECT_EQ(count(child, WM_INPUTLANGCHANGE), 3);
    EXPECT_EQ(keyAt(scanCodeOfUsZ), UINT{'Z'});
    DestroyWindow(other);
}

/// Characters that no key types, and what a tool that maps each onto a spare key code for a moment types. The tool
/// holds Shift for the capital, as X11 makes a letter's one keysym its two cases.
struct SpareKeyCase {
    const char* keysym;
    std::u16string_view typed;
};

constexpr SpareKeyCase spareKeyCases[] = {
    {"Adiaeresis", u"Ä"}, {"ssharp", u"ß"}, {"U1F3B5", u"\U0001F3B5"}, // beyond the first plane, in two packets
};

/// A character that no key types comes as a packet of its own, and the key code that carried it for a moment is no
/// change of layout.
TEST_F(Keyboard, ACharacterMappedOntoASpareKeyCodeIsTypedAsAPacketWithoutAChangeOfLayout)
{
    SetFocus(own);
    std::u16string typed;
    for (const SpareKeyCase& c : spareKeyCases) {
        const SpareKeyCode spare(desk.connection, c.keysym);
        xdotool(std::string("key ") + c.keysym);
        typed += c.typed;
        EXPECT_TRUE(runUntil([&] { return parametersOf(WM_CHAR).size() >= typed.size(); })) << c.keysym;
    }
    // Once the key code is spare again, the keys type as before.
    xdotool("key a");
    typed += u'a';
    ASSERT_TRUE(runUntil([&] { return parametersOf(WM_CHAR).size() >= typed.size(); }));

    const std::vector<WPARAM> characters = parametersOf(WM_CHAR);
    EXPECT_EQ(std::u16string(characters.begin(), characters.end()), typed);
    std::u16string packets;
    for (const WPARAM key : parametersOf(WM_KEYDOWN)) {
        if (LOWORD(key) == VK_PACKET)
            packets += static_cast<char16_t>(HIWORD(key));
    }
    EXPECT_EQ(packets, typed.substr(0, typed.size() - 1));
    EXPECT_EQ(count(own, WM_INPUTLANGCHANGE), 0);
}

/// A tool maps the spare key code back a few milliseconds after its press, and the layer may come to the press only
/// later, when the code is empty again and has carried a whole text since: each press types what the code carried at
/// its moment.
TEST_F(Keyboard, ASpareKeyCodeTypesWhatItCarriedAtThePressThoughItIsMappedBackBeforeThePressIsTaken)
{
    SetFocus(own);
    runPendingMessages();
    std::u16string typed;
    for (int round = 0; round < 4; ++round) {
        for (const SpareKeyCase& c : spareKeyCases) {
            const SpareKeyCode spare(desk.connection, c.keysym);
            xdotool(std::string("key ") + c.keysym);
            typed += c.typed;
        }
    }
    ASSERT_TRUE(runUntil([&] { return parametersOf(WM_CHAR).size() >= typed.size(); }));
    const std::vector<WPARAM> characters = parametersOf(WM_CHAR);
    EXPECT_EQ(std::u16string(characters.begin(), characters.end()), typed);
}

/// A tool's requests on the spare key code, queued and then sent in one go: the server takes them all before anyone
/// may read the mapping, and as a rule within one millisecond.
class InOneGo {
public:
    InOneGo(xcb_connection_t* connection, xcb_window_t root) : connection(connection), root(root) {}

    /// Sends what is queued and waits until the server has taken each.
    void send()
    {
        for (const xcb_void_cookie_t request : std::exchange(requests, {})) {
            xcb_generic_error_t* error = xcb_request_check(connection, request);
            EXPECT_EQ(error, nullptr);
            std::free(error);
        }
    }

    void map(const char* keysymName)
    {
        const xcb_keysym_t keysym =
            keysymName ? xkb_keysym_from_name(keysymName, XKB_KEYSYM_NO_FLAGS) : xcb_keysym_t{XKB_KEY_NoSymbol};
        requests.push_back(xcb_change_keyboard_mapping_checked(connection, 1, SpareKeyCode::code, 1, &keysym));
    }

    void press() { fake(XCB_KEY_PRESS); }
    void release() { fake(XCB_KEY_RELEASE); }

private:
    void fake(std::uint8_t type)
    {
        requests.push_back(
            xcb_test_fake_input_checked(connection, type, SpareKeyCode::code, XCB_CURRENT_TIME, root, 0, 0, 0));
    }

    xcb_connection_t* const connection;
    const xcb_window_t root;
    std::vector<xcb_void_cookie_t> requests;
};

/// Nothing holds Shift here, so a letter comes as its small one.
constexpr SpareKeyCase smallSpareKeyCases[] = {
    {"odiaeresis", u"ö"}, {"ssharp", u"ß"}, {"U1F3B5", u"\U0001F3B5"}, {"eacute", u"é"}};

/// Where the code is mapped back at once after the press, no reading of the keymap can find what it carried: the
/// press types what the tool's own request mapped.
TEST_F(Keyboard, ASpareKeyCodeMappedBackAtOnceAfterThePressTypesWhatItCarried)
{
    SetFocus(own);
    runPendingMessages();
    std::u16string typed;
    for (const SpareKeyCase& c : smallSpareKeyCases) {
        InOneGo tool(desk.connection, desk.root);
        tool.map(c.keysym);
        tool.press();
        tool.release();
        tool.map(nullptr);
        tool.send();
        typed += c.typed;
        ASSERT_TRUE(runUntil([&] { return parametersOf(WM_CHAR).size() >= typed.size(); })) << c.keysym;
    }
    const std::vector<WPARAM> characters = parametersOf(WM_CHAR);
    EXPECT_EQ(std::u16string(characters.begin(), characters.end()), typed);
}

/// A tool that types without pause maps the code to the next character within the millisecond of a press, before
/// its release: each press types what the code carried when the server took it, not what it carried last in that
/// millisecond.
TEST_F(Keyboard, ASpareKeyCodeRemappedInTheMillisecondOfItsPressTypesWhatItCarriedAtThePress)
{
    SetFocus(own);
    runPendingMessages();
    InOneGo tool(desk.connection, desk.root);
    const std::span cases(smallSpareKeyCases);
    std::u16string typed;
    tool.map(cases[0].keysym);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        tool.press();
        tool.map(i + 1 < cases.size() ? cases[i + 1].keysym : nullptr);
        tool.release();
        typed += cases[i].typed;
    }
    tool.send();
    ASSERT_TRUE(runUntil([&] { return parametersOf(WM_CHAR).size() >= typed.size(); }));
    const std::vector<WPARAM> characters = parametersOf(WM_CHAR);
    EXPECT_EQ(std::u16string(characters.begin(), characters.end()), typed);
}

/// Every dead keysym waits, with the character that Windows' layouts give its mark; the keysyms beside them are not
/// dead.
TEST_F(Keyboard, EveryDeadKeysymIsDeadAndStandsForItsMark)
{
    struct Case {
        const char* keysym;
        Typed alone;
    };
    const Case cases[] = {
        {"dead_lowline", {-1, u"_"}},
        {"dead_aboveverticalline", {-1, u"\u02C8"}},
        {"dead_belowverticalline", {-1, u"\u02CC"}},
        {"dead_longsolidusoverlay", {-1, u"/"}},
        {"dead_voiced_sound", {-1, u"\u309B"}},
        {"dead_semivoiced_sound", {-1, u"\u309C"}},
        {"dead_abovecomma", {-1, u"\u1FBF"}},
        {"dead_abovereversedcomma", {-1, u"\u1FFE"}},
        {"dead_doublegrave", {-1, u"\u02F5"}},
        {"dead_belowring", {-1, u"\u02F3"}},
        {"dead_belowmacron", {-1, u"\u02CD"}},
        {"dead_belowcircumflex", {-1, u"\uA788"}},
        {"dead_belowtilde", {-1, u"\u02F7"}},
        {"dead_a", {-1, u"a"}},
        {"dead_U", {-1, u"U"}},
        {"dead_capital_schwa", {-1, u"\u018F"}},
        {"Overlay1_Enable", {0, u""}},
        {"AudibleBell_Enable", {0, u""}},
    };
    // The keys of the letter rows, by their names in the keymap and their scan codes.
    std::vector<std::pair<std::string, UINT>> keys;
    const auto number = [](int i) { return (i < 10 ? "0" : "") + std::to_string(i); };
    for (int i = 0; i < 10; ++i)
        keys.emplace_back("AD" + number(i + 1), 0x10 + i);
    for (int i = 0; i < 9; ++i)
        keys.emplace_back("AC" + number(i + 1), 0x1E + i);
    ASSERT_LE(std::size(cases), keys.size());
    std::string symbols;
    for (std::size_t i = 0; i < std::size(cases); ++i)
        symbols += "key <" + keys[i].first + "> { [ " + cases[i].keysym + " ] };\n";
    switchToUsWith(symbols);

    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(type(keyAt(keys[i].second)), cases[i].alone) << cases[i].keysym;
        type(VK_SPACE);
    }
    const UINT lowline = keyAt(keys[0].second);
    EXPECT_EQ(type(lowline), (Typed{-1, u"_"}));
    EXPECT_EQ(type('X'), (Typed{2, u"_x"})) << "nothing composes with it";
    const UINT belowMacron = keyAt(keys[10].second);
    EXPECT_EQ(type(belowMacron), (Typed{-1, u"\u02CD"}));
    EXPECT_EQ(type('B'), (Typed{1, u"\u1E07"}));
}

/// Letters and digits take their virtual keys from what they type, shifted or not, or else from their places on the US
/// keyboard, before any sign does; each of them, and each sign that Windows names alike in every layout, has a key.
TEST_F(Keyboard, EveryLetterDigitAndNamedSignHasAKeyInEveryLayout)
{
    struct Place {
        UINT scanCode;
        UINT virtualKey;
    };
    struct Case {
        std::string layout;
        std::vector<Place> places;
    };
    const Case cases[] = {
        {"fr", {{0x10, 'A'}, {0x2C, 'W'}, {0x02, '1'}, {0x07, '6'}, {0x0B, '0'}}}, // AZERTY, '-' unshifted over the 6
        {"cz", {{0x15, 'Z'}, {0x02, '1'}, {0x0B, '0'}}},                           // '+' unshifted over the 1
        {"de", {{0x15, 'Z'}, {0x02, '1'}, {0x1B, VK_OEM_PLUS}, {0x35, VK_OEM_MINUS}}},
        {"th", {{0x02, '1'}, {0x10, 'Q'}}}, // no digit 1 typed there, '+' shifted over where it would be
        {"bg", {{0x10, 'Q'}, {0x02, '1'}}}, // Cyrillic, with ',' unshifted where Q would be
    };
    std::vector<UINT> keys = {VK_OEM_PLUS, VK_OEM_COMMA, VK_OEM_MINUS, VK_OEM_PERIOD};
    for (UINT key = '0'; key <= '9'; ++key)
        keys.push_back(key);
    for (UINT key = 'A'; key <= 'Z'; ++key)
        keys.push_back(key);
    for (const Case& c : cases) {
        switchTo(c.layout);
        for (const UINT key : keys) {
            const UINT scanCode = MapVirtualKeyW(key, MAPVK_VK_TO_VSC);
            EXPECT_NE(scanCode, 0U) << c.layout << ": no key has 0x" << std::hex << key;
            EXPECT_EQ(keyAt(scanCode), key) << c.layout << " at 0x" << std::hex << scanCode;
        }
        for (const Place& place : c.places)
            EXPECT_EQ(keyAt(place.scanCode), place.virtualKey) << c.layout << " at 0x" << std::hex << place.scanCode;
    }
}

/// The same answers as without a display, where the US table gives them.
TEST(KeyboardOfTheUsLayout, AnswersAsTheUsTableDoes)
{
    setLayout("us");
    const std::string display = std::getenv("DISPLAY");
    const auto answers = [] {
        std::vector<std::tuple<UINT, UINT, Typed, Typed, Typed, Typed>> found;
        for (UINT key = 0; key < 256; ++key) {
            // The US table types what Windows' US layout types there; X11's US layout has angle brackets.
            if (key == VK_OEM_102)
                continue;
            found.emplace_back(MapVirtualKeyW(key, MAPVK_VK_TO_VSC), MapVirtualKeyW(key, MAPVK_VSC_TO_VK), type(key),
                               type(key, {VK_SHIFT}), type(key, {VK_CONTROL}), type(key, {VK_CONTROL, VK_MENU}));
        }
        return found;
    };
    const auto fromServer = answers();
    unsetenv("DISPLAY");
    const auto fromTable = answers();
    setenv("DISPLAY", display.c_str(), 1);
    ASSERT_EQ(fromServer.size(), fromTable.size());
    for (std::size_t i = 0; i < fromServer.size(); ++i)
        EXPECT_EQ(fromServer[i], fromTable[i]) << "at " << i;
    EXPECT_EQ(MapVirtualKeyW(VK_OEM_1, MAPVK_VK_TO_VSC), scanCodeRightOfL);
    EXPECT_EQ(type(VK_OEM_1, {VK_SHIFT}), (Typed{1, u":"}));
    EXPECT_EQ(type('Q', {VK_CONTROL, VK_MENU}), (Typed{0, u""})) << "without AltGr";
    EXPECT_EQ(type('Q', {VK_CONTROL}), (Typed{1, u"\x11"}));
}

} // namespace

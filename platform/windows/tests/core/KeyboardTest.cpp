/*
 * Checks key mapping and typing against the built-in US table, which answers when there is no
 * display. Keys are passed as explicit state to `type`, so no test depends on what is really held
 * down.
 */
#include <windows/Input.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>

namespace {

/// Without a display the US table answers.
struct Keyboard : testing::Test {
    // A fatal failure here keeps the test body from running, as a real display could bring another
    // layout.
    void SetUp() override { ASSERT_EQ(std::getenv("DISPLAY"), nullptr); }

    static std::u16string type(UINT virtualKey, std::initializer_list<int> held = {})
    {
        std::array<BYTE, 256> keys{};
        // The high bit of a key's byte marks it as held.
        for (const int key : held)
            keys[static_cast<BYTE>(key)] = 0x80;
        std::array<WCHAR, 8> buffer{};
        const int count = ToUnicode(virtualKey, 0, keys.data(), buffer.data(), static_cast<int>(buffer.size()), 0);
        // ToUnicode answers zero for no character and a negative count for a dead key; both become
        // empty text.
        return count > 0 ? std::u16string(buffer.data(), static_cast<std::size_t>(count)) : std::u16string();
    }
};

TEST_F(Keyboard, WithoutADisplayTheUsLayoutMapsTheKeys)
{
    EXPECT_EQ(MapVirtualKeyW('Z', MAPVK_VK_TO_VSC), 0x2CU);
    EXPECT_EQ(MapVirtualKeyW(VK_OEM_1, MAPVK_VK_TO_VSC), 0x27U);
    EXPECT_EQ(MapVirtualKeyW(VK_LEFT, MAPVK_VK_TO_VSC), 0x4BU);
    EXPECT_EQ(MapVirtualKeyW(0x2C, MAPVK_VSC_TO_VK), UINT{'Z'});
    EXPECT_EQ(MapVirtualKeyW(0x15, MAPVK_VSC_TO_VK), UINT{'Y'});
    EXPECT_EQ(MapVirtualKeyW(0x36, MAPVK_VSC_TO_VK), UINT{VK_SHIFT}) << "left and right alike";
    EXPECT_EQ(MapVirtualKeyW(0x47, MAPVK_VSC_TO_VK), UINT{VK_HOME}) << "the keypad as without Num Lock";
    EXPECT_EQ(MapVirtualKeyW(0x56, MAPVK_VSC_TO_VK), UINT{VK_OEM_102});
    EXPECT_EQ(MapVirtualKeyW(0x7F, MAPVK_VSC_TO_VK), 0U);
    EXPECT_EQ(MapVirtualKeyW(0x2C, 7), 0U) << "an unknown mapping";
}

TEST_F(Keyboard, WithoutADisplayTheUsLayoutTypes)
{
    EXPECT_EQ(type('Z'), u"z");
    EXPECT_EQ(type('Z', {VK_SHIFT}), u"Z");
    EXPECT_EQ(type(VK_OEM_1, {VK_SHIFT}), u":");
    // Control with a letter types its place in the alphabet: C is the third, hence 3.
    EXPECT_EQ(type('C', {VK_CONTROL}), u"\x03");
    // Control and Alt together act as AltGr, under which the US layout has no character for Q.
    EXPECT_EQ(type('Q', {VK_CONTROL, VK_MENU}), u"");
    EXPECT_EQ(type(VK_NUMPAD0 + 7), u"7");
    EXPECT_EQ(type(VK_F1), u"");
}

} // namespace

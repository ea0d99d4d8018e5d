#include <uia/Keyboard.h>
#include <windows/Input.h>

#include <gtest/gtest.h>

using namespace KV::UIA;

namespace {

TEST(Keyboard, KeysGiveTheirCodeAndTheIdOfTheirPlace)
{
    struct Case {
        int virtualKey;
        int scanCodeAndFlags;
        std::int32_t code;
        std::int32_t id;
    };
    const Case cases[] = {
        {'Q', 0x10, 'Q', 'Q'},
        {'Z', 0x15, 'Z', 'Y'},
        {0xDE, 0x28, '\'', '"'},
        {VK_RETURN, 0x1C, 5, 5},
        {VK_RETURN, 0x1C | KF_EXTENDED, 0x800005, -1},
        {VK_HOME, 0x47 | KF_EXTENDED, 10, 10},
        {VK_HOME, 0x47, 0x80000A, 0x800037},
        {VK_DECIMAL, 0x53, 0x80002C, 0x80002C},
        {VK_ADD, 0x4E, 0x80002B, 0x80002B},
        {VK_F10, 0x44, 0x1000A, 0x1000A},
        {VK_F10 + 2, 0x58, 0x1000C, 0x1000C},
        {VK_NUMPAD0, 0xFF, 0x800030, -1},
        {0x1234, 0x70, 0, -1},
    };
    ASSERT_TRUE(DETAIL::buildKeyboardTables());
    for (const Case& c : cases) {
        std::int32_t id = 0;
        EXPECT_EQ(DETAIL::translateKey(c.virtualKey, MAKELPARAM(1, c.scanCodeAndFlags), &id, true), c.code)
            << &c - cases;
        EXPECT_EQ(id, c.id) << &c - cases;
    }
}

} // namespace

/*
 * Checks the conversion between product numbers and their three-character names, in both
 * directions and at the edges of the ranges.
 */
#include "Fixture.h"

#include <kv-sound/ProductId.h>

namespace KV::SOUND {
namespace {

TEST(ProductId, TextsAreHexadecimalOrBase36AndMalformedOnesAreInvalid)
{
    // Hexadecimal names stand for their value. Others are base 36 plus 4080: 00G is 16 + 4080 =
    // 4096, and ZZZ is 46655 + 4080 = 50735. Characters after the third are ignored.
    const std::pair<std::string_view, std::uint32_t> cases[] = {
        {"fff", 4095},  {"FFF", 4095}, {"ABCD", 0xABC}, {"1", 1},   {"00G", 4096}, {"G", 4096},     {"ZZZ", 50735},
        {"zzz", 50735}, {"0O1", 0},    {"i12", 0},      {"a-b", 0}, {"-1", 0},     {"\xC3\xA4", 0}, {"", 0}};
    for (const auto& [name, number] : cases)
        EXPECT_EQ(ProductId::fromString(name).value(), number) << name;
}

TEST(ProductId, NumbersPrintAsThreeCharacters)
{
    const std::pair<std::uint32_t, std::string_view> cases[] = {{0, "000"},    {4095, "fff"},  {4096, "00G"},
                                                                {4098, "00I"}, {50735, "ZZZ"}, {50736, "000"}};
    for (const auto& [number, name] : cases)
        EXPECT_EQ(ProductId(number).toString(), name);
}

} // namespace
} // namespace KV::SOUND

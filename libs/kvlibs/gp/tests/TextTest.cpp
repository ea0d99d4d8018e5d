/*
 * Pins down the edge cases of text conversion, number parsing, replacement, digests and version
 * numbers. Most tests run literal inputs, often from a table, against exact results, so the tables
 * are the record of how odd input is treated. Lenient conversions drop ill-formed text, while the
 * prefix comparison and the code point encoder throw. The version tests parse a text first and
 * then print or compare the result, so a parsing error shows up in both.
 */
#include <gp/Digest.h>
#include <gp/TextConversion.h>
#include <gp/TextUtilities.h>
#include <gp/VersionNumber.h>

#include <gmock/gmock.h>

#include <locale>

using namespace KV::GP;

namespace {

TEST(TextConversion, LenientConversionsDropWhatIsIllFormed)
{
    EXPECT_EQ(utf16ToUTF8(u"A\xD800\x42"), "A");
    // A lone low surrogate is dropped by itself, so the B after it stays, unlike the B after the
    // high surrogate above.
    EXPECT_EQ(utf16ToUTF8(u"A\xDC00\x42\xD800"), "AB");
    EXPECT_EQ(utf16ToUTF8(nullptr), "");
    EXPECT_EQ(sanitizeUTF8("A\xC3\x42"), "A");
    // Dropped are an overlong zero, an encoded surrogate and a sequence cut off by the end; the B
    // between them stays.
    EXPECT_EQ(sanitizeUTF8("A\xC0\x80\x42\xED\xA0\x80\xE2\x82"), "AB");
    EXPECT_TRUE(makeWideString("é\xFF😀") == u"é😀");
}

TEST(TextConversion, PrefixesMatchByWholeCodePoints)
{
    EXPECT_EQ(compareUTF8Prefix("SOFTWARE\\Foo", "Software\\", 0, false), 9U);
    EXPECT_EQ(compareUTF8Prefix("SOFTWARE\\Foo", "Software\\", 0, true), 1U);
    // The result counts bytes from the start position: é matches É and gives 2. The first byte
    // that è and é share does not count, as their code points differ.
    EXPECT_EQ(compareUTF8Prefix("..éè", "Éé", 2, false), 2U);
    EXPECT_EQ(compareUTF8Prefix("a", "a", 5, false), 0U);
    // The comparison ends with the prefix, so the ill-formed bytes behind it are not reached and
    // nothing is thrown.
    EXPECT_EQ(compareUTF8Prefix("a\xC0\x80", "a", 0, true), 1U);
    for (const char* illFormed : {"\x80", "\xC0\x80", "\xC3", "\xC3x", "\xED\xA0\x80", "\xF4\x90\x80\x80"})
        EXPECT_THROW(compareUTF8Prefix(illFormed, "x", 0, true), std::out_of_range);
}

TEST(TextConversion, MappingMayChangeLengthsAndStaysInItsRange)
{
    std::string text = "éaéé";
    // Only the middle é lies in the range. Its replacement takes three bytes instead of two, yet
    // the é behind it must stay unmapped.
    transformCodePoints(text, 2, 3, [](char32_t code) { return code == U'é' ? U'\u1E9E' : code; });
    EXPECT_EQ(text, "éa\u1E9Eé");

    // The last letter has an upper case in Unicode, but toUpperCase leaves this one beyond U+FFFF
    // as it is.
    text = "éz\U00010428";
    toUpperCase(text);
    appendCodePoint(text, 0x10FFFF);
    EXPECT_EQ(text, "ÉZ\U00010428\xF4\x8F\xBF\xBF");
    EXPECT_THAT([&] { appendCodePoint(text, 0x110000); }, testing::ThrowsMessage<std::out_of_range>(testing::StartsWith(
                                                              "Invalid UTF-32 code point U+0x110000 ")));
}

TEST(TextUtilities, IntegersReportWhereTheyEndOrLeaveTheValue)
{
    // The decimal end is a position in the whole text, the hex length a count from the start:
    // "..42" from 2 gives 4 and 2. On failure both are -1 and the value stays at 99.
    struct Case {
        const char* text;
        std::uint64_t start;
        std::int64_t decimalEnd;
        std::uint32_t decimal;
        std::int64_t hexLength;
        std::int32_t hex;
    };
    // 4294967296 is one too many for 32 bits as a decimal, but as hex digits it keeps its low 32
    // bits. Seventeen hex digits, which need more than 64 bits, are refused.
    const Case cases[] = {{"12ab", 0, 2, 12, 4, 0x12AB},
                          {" 7", 0, 2, 7, 2, 7},
                          {"..42", 2, 4, 42, 2, 0x42},
                          {"x1", 0, -1, 99, -1, 99},
                          {"1 é", 0, -1, 99, 1, 1},
                          {"0x10", 0, 1, 0, 4, 16},
                          {"1", 5, -1, 99, -1, 99},
                          {"4294967296", 0, -1, 99, 10, static_cast<std::int32_t>(0x94967296)},
                          {"10000000000000000", 0, -1, 99, -1, 99}};
    for (const Case& expected : cases) {
        std::uint32_t decimal = 99;
        std::int32_t hex = 99;
        EXPECT_EQ(parseUInt(expected.text, decimal, expected.start), expected.decimalEnd) << expected.text;
        EXPECT_EQ(decimal, expected.decimal) << expected.text;
        EXPECT_EQ(parseHex(expected.text, hex, expected.start), expected.hexLength) << expected.text;
        EXPECT_EQ(hex, expected.hex) << expected.text;
    }

    std::uint32_t value = 0;
    std::uint64_t end = 0;
    extractUInt("ff", value, nullptr, end, 0, true);
    EXPECT_EQ(value, 255U);
}

TEST(TextUtilities, FloatsIgnoreTheHostsLocale)
{
    struct Comma : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
    };
    // The locale owns the facet and deletes it. The old locale is put back because the global one
    // would affect later tests too.
    const std::locale before = std::locale::global(std::locale(std::locale::classic(), new Comma));
    float value = 0.0f;
    EXPECT_EQ(parseFloat("0.25dB", value), 4);
    std::locale::global(before);
    EXPECT_EQ(value, 0.25f);
}

TEST(TextUtilities, ReplacementsAreNotSearchedAgain)
{
    // Doubling a backslash would never end if the replacement were searched again. Removing "ab"
    // from "aabb" leaves a new "ab", which stays, and an empty search text changes nothing.
    const std::array<const char*, 4> cases[] = {
        {R"(a\b\)", R"(\)", R"(\\)", R"(a\\b\\)"}, {"aabb", "ab", "", "ab"}, {"a", "", "x", "a"}};
    for (const auto& [original, find, replacement, expected] : cases) {
        std::string text = original;
        replaceAll(text, find, replacement);
        EXPECT_EQ(text, expected);
    }
}

TEST(Digest, GivesThePublishedValues)
{
    EXPECT_EQ(hashString("abc", DigestKind::Md5), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(hashString("abc", DigestKind::Sha1), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(hashString({}, DigestKind::Sha256), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(hashString("abc", DigestKind{4}), "");

    EXPECT_EQ(base64Encode(""), "");
    EXPECT_EQ(base64Encode("fo"), "Zm8=");
    // 150,000 bytes make 200,000 slashes; the last byte gives one more slash, a w and the padding.
    // No line breaks may appear, however long the input.
    EXPECT_TRUE(base64Encode(std::string(150'001, '\xFF')) == std::string(200'001, '/') + "w==");
}

TEST(Digest, CityHashIsVersion11OnBothSidesOfEveryLengthThatChangesItsPath)
{
    std::array<std::uint8_t, 200> bytes{};
    for (std::size_t index = 0; index < bytes.size(); ++index)
        bytes[index] = static_cast<std::uint8_t>(index * 37 + 200);

    // The pairs 16 and 17, 32 and 33, 64 and 65 lie on either side of lengths where CityHash64
    // changes its method.
    const std::pair<std::size_t, std::uint64_t> cases[] = {
        {0, 0x9ae16a3b2f90404f},  {3, 0x8e062b7a05f4ba3f},  {7, 0xc051cbdf308ee0a4},  {16, 0x6328da6ac5bd7fbe},
        {17, 0x5db3670fda6f3340}, {32, 0x88a3c507627dc3a9}, {33, 0x2663f194bc50f1df}, {64, 0x15be8c424c9ea662},
        {65, 0x4ffb629dc828ad1d}, {200, 0x6d99df4ffdd92ced}};
    for (const auto& [length, hash] : cases)
        EXPECT_EQ(cityHash64(bytes.data(), length), hash) << length;
}

TEST(VersionNumber, ReadsBothGrammarsAndWritesTheComponentsAskedFor)
{
    // The number limits what is written: 3 stops before the pre-release, 4 adds it or a fourth
    // number, 5 adds the metadata, and 0 still writes the first number. Text that fits neither
    // grammar gives 0.0.0, even when its digits would overflow.
    const std::tuple<std::string, std::uint32_t, const char*> cases[] = {
        {"1.2.3-rc.1+exp.7", 5, "1.2.3-rc.1+exp.7"},
        {"1.2.3-rc.1+exp.7", 4, "1.2.3-rc.1"},
        {"1.2.3-rc.1", 3, "1.2.3"},
        {"1.2.3+meta", 4, "1.2.3"},
        {"1.2.3+meta", 5, "1.2.3+meta"},
        {"1.3.7 (R34)", 4, "1.3.7.34"},
        {" 1_3/7(RC2) ", 5, "1.3.7.2"},
        {"01.2.3", 2, "1.2"},
        {"5.1", 4, "5.1.0.0"},
        {"2", 0, "2"},
        {"v1.0", 3, "0.0.0"},
        {"", 3, "0.0.0"},
        {"1.2.3\nx", 3, "0.0.0"},
        {"1.2.3-" + std::string(200'000, 'a'), 3, "1.2.3"},
        {std::string(20'000, '1') + 'x', 3, "0.0.0"},
    };
    for (const auto& [text, components, expected] : cases)
        EXPECT_EQ(VersionNumber::toString(VersionNumber::parse(text), components), expected) << text.substr(0, 30);
    // The digits group as 12, 03 and 00007.
    EXPECT_EQ(VersionNumber::toString(VersionNumber::fromInteger(120'300'007), 3), "12.3.7");
    // One more than a signed 32-bit integer holds; a well-formed version throws here instead of
    // becoming 0.0.0.
    EXPECT_THROW(VersionNumber::parse("2147483648.0.0"), std::out_of_range);
}

TEST(VersionNumber, FollowsTheSemanticOrder)
{
    const auto compare = [](const char* a, const char* b) {
        return VersionNumber::compare(VersionNumber::parse(a), VersionNumber::parse(b));
    };
    // Numeric labels compare as numbers, so beta.2 comes before beta.11, and they precede words; a
    // release follows its own pre-releases.
    const char* ascending[] = {"1.0.0-alpha",  "1.0.0-alpha.1", "1.0.0-alpha.beta", "1.0.0-beta",
                               "1.0.0-beta.2", "1.0.0-beta.11", "1.0.0-rc.1",       "1.0.0",
                               "1.2.3.4",      "1.2.3.5",       "1.10.0",           "2"};
    for (int a = 0; a < std::ssize(ascending); ++a) {
        // Runs through both orders of a pair and each text against itself, so the answer must be
        // exactly -1, 0 or 1.
        for (int b = 0; b < std::ssize(ascending); ++b)
            EXPECT_EQ(compare(ascending[a], ascending[b]), (a > b) - (a < b)) << ascending[a] << ' ' << ascending[b];
    }
    EXPECT_EQ(compare("1.2.3", "1.2.3 (R34)"), 0);
    EXPECT_EQ(compare("1.0.0+a", "1.0.0+b"), 0);
}

} // namespace

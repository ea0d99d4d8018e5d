/*
 * Checks how state values are packed into MessagePack bytes and read back, how they compare, and
 * how parameter records are filled from them. The tables pair values with hex text, which
 * fromHex() turns into bytes for packed() and unpacked() to be held against. Comparison matters to
 * the packing too: map entries are written in key order, and keys that compare equal are one
 * entry.
 */
#include "Bytes.h"

#include <gp/ParameterState.h>

#include <gmock/gmock.h>

#include <cmath>

using namespace KV::FXF;

namespace {

std::string packed(const StateValue& value)
{
    std::ostringstream out;
    value.pack(out);
    return out.str();
}

StateValue unpacked(const std::string& bytes)
{
    // The target starts as a recognisable text, so input that yields no value shows up as
    // "untouched" in the result.
    StateValue value = "untouched";
    EXPECT_TRUE(StateValue::unpack(bytes.data(), bytes.size(), value));
    return value;
}

TEST(StateValue, PacksToTheShortestFormAndComesBackAsTheSameKind)
{
    // Integers take the shortest form: 127 and -32 fit in one byte, while 128 needs CC and -33
    // needs D0. Positive ones use the unsigned forms, so INT64_MAX is written with CF.
    // Floating-point numbers take eight bytes, even 0.0f. A default value is written as false, not
    // as nil. The last map shows the key order: 5 comes before the texts, and "A" before "a".
    const std::pair<StateValue, const char*> cases[] = {
        {StateMap{{"value", 0.5}}, "81 A5 76 61 6C 75 65 CB 3F E0 00 00 00 00 00 00"},
        {1.0, "CB 3F F0 00 00 00 00 00 00"},
        {0.0f, "CB 00 00 00 00 00 00 00 00"},
        {127, "7F"},
        {128, "CC 80"},
        {256, "CD 01 00"},
        {65536, "CE 00 01 00 00"},
        {std::int64_t{1} << 32, "CF 00 00 00 01 00 00 00 00"},
        {INT64_MAX, "CF 7F FF FF FF FF FF FF FF"},
        {-32, "E0"},
        {-33, "D0 DF"},
        {-129, "D1 FF 7F"},
        {-32769, "D2 FF FF 7F FF"},
        {true, "C3"},
        {StateValue(), "C2"},
        {StateNil{}, "C0"},
        {"", "A0"},
        {StateArray{}, "90"},
        {StateMap{}, "80"},
        {StateArray{1, "a", StateMap{}}, "93 01 A1 61 80"},
        {StateMap{{"é", 0}, {"b", 1}, {"a", 2}, {"A", 3}, {5, 4}}, "85 05 04 A1 41 03 A1 61 02 A1 62 01 A2 C3 A9 00"},
    };
    for (const auto& [value, hex] : cases) {
        EXPECT_EQ(packed(value), fromHex(hex)) << hex;
        // Equality includes the kind, so 1.0 coming back as the integer 1 would fail here.
        EXPECT_TRUE(unpacked(fromHex(hex)) == value) << hex;
    }
}

TEST(StateValue, ReadsFormsThatItNeverWrites)
{
    // A four-byte float is widened, binary data becomes text, and the last of two equal keys wins.
    // An extension (D4) is skipped: alone it leaves the target as it was, inside an array its
    // place keeps the default, false. Bytes after the first complete value are not looked at, even
    // invalid ones.
    const std::pair<const char*, StateValue> cases[] = {
        {"CA 3F 80 00 00", 1.0},
        {"C4 03 61 62 63", "abc"},
        {"82 A1 6B 01 A1 6B 02", StateMap{{"k", 2}}},
        {"D4 01 00", "untouched"},
        {"92 D4 01 00 01", StateArray{false, 1}},
        {"01 C1 C1", 1},
    };
    for (const auto& [hex, value] : cases)
        EXPECT_TRUE(unpacked(fromHex(hex)) == value) << hex;
}

TEST(StateValue, DamagedInputThrowsAndLeavesTheTarget)
{
    // DD, DF and DB announce 4294967295 items with at most one byte behind them and fail for lack
    // of bytes. CF 80 and seven zero bytes is 2^63, one more than INT64_MAX. The last two entries
    // nest too deeply; in the second of them each map is the key of the one around it, so keys
    // count as levels as well.
    const std::pair<std::string, const char*> cases[] = {
        {"", "insufficient bytes"},
        {fromHex("92 01"), "insufficient bytes"},
        {fromHex("DD FF FF FF FF 01"), "insufficient bytes"},
        {fromHex("DF FF FF FF FF"), "insufficient bytes"},
        {fromHex("DB FF FF FF FF 61"), "insufficient bytes"},
        {fromHex("C9 FF FF FF FF 01"), "insufficient bytes"},
        {fromHex("C1"), "parse error"},
        {fromHex("92 01 CF 80 00 00 00 00 00 00 00"), "bad_cast"},
        {std::string(257, '\x91') + '\x01', "depth"},
        {std::string(1'000'000, '\x81'), "depth"},
    };
    for (const auto& damaged : cases) {
        StateValue value = 7;
        EXPECT_THAT([&] { StateValue::unpack(damaged.first.data(), damaged.first.size(), value); },
                    testing::ThrowsMessage<std::exception>(testing::HasSubstr(damaged.second)));
        // Whatever was read before the damage, such as the first element of 92 01, must not reach
        // the target.
        EXPECT_TRUE(value == 7);
    }
}

TEST(StateValue, TheDeepestNestingStillComparesAtOnce)
{
    // The key is 255 nested arrays, which with the map around them makes 256 levels, still
    // allowed. Both entries have this key, so the two have to be compared down to the bottom. A
    // comparison that went into each level twice would need about 2^255 steps.
    const std::string key = std::string(255, '\x91') + '\x01';
    EXPECT_EQ(packed(unpacked('\x82' + key + '\x01' + key + '\x02')), '\x81' + key + '\x02');
}

TEST(StateValue, OrdersByKindAndThenByValue)
{
    // The kind decides first, which is why -2.5 follows 5. NaN has a fixed place after the other
    // floating-point numbers and equals itself, since keys need a complete order. Text is compared
    // by unsigned bytes, so "\xC3" follows "ab".
    const StateValue ascending[] = {false,
                                    true,
                                    -1,
                                    5,
                                    -2.5,
                                    0.5,
                                    std::nan(""),
                                    "",
                                    "a",
                                    "ab",
                                    "\xC3",
                                    StateNil{},
                                    StateArray{},
                                    StateArray{1, 2},
                                    StateArray{1, 3},
                                    StateMap{},
                                    StateMap{{"a", 1}},
                                    StateMap{{"a", 2}}};
    for (std::size_t a = 0; a < std::size(ascending); ++a) {
        for (std::size_t b = 0; b < std::size(ascending); ++b)
            EXPECT_TRUE((ascending[a] <=> ascending[b]) == (a <=> b)) << a << ' ' << b;
    }
}

TEST(StateValue, NeverConvertsBetweenKinds)
{
    StateMap map{{"number", 1.0}, {"count", 3}};
    std::int64_t count = -1;
    EXPECT_FALSE(map.getInt("number", count));
    EXPECT_FALSE(map.getInt("absent", count));
    EXPECT_EQ(count, -1);
    EXPECT_TRUE(map["absent"].isNil());
    // An assignment in place succeeds only if the kind stays the same: the floating-point 1.0
    // refuses an integer, the integer 3 becomes 4.
    EXPECT_FALSE(map["number"].directAssign(std::int64_t{4}));
    EXPECT_TRUE(map["count"].directAssign(std::int64_t{4}));
    EXPECT_TRUE(map.getInt("count", count));
    EXPECT_EQ(count, 4);

    StateValue tree = map;
    // The new value lies inside the tree that it replaces, so it has to survive the release of the
    // old content.
    tree = tree.getIf<StateMap>()->at("number");
    EXPECT_TRUE(tree == 1.0);
}

TEST(ParameterState, RecordsKeepTheirOtherKeysAndBadOnesChangeNothing)
{
    const StateValue good = StateMap{{"gain", StateMap{{"value", 0.5}, {"extra", 1}}}};
    // "old" is missing from the final comparison with good, so a successful call replaces the
    // whole set instead of adding to it.
    ParameterStates states{{"old", {}}};
    EXPECT_TRUE(states["old"].getValue().isNil());
    ASSERT_TRUE(toParameterStates(states, &good));

    // In turn: not a map, a record without "value", a key that is not text, and a record that is
    // not a map. The second one begins with a valid record "a", which must not be taken over
    // before the fault in "gain" is found.
    const StateValue bad[] = {5, StateMap{{"a", StateMap{{"value", 1}}}, {"gain", StateMap{{"v", 1}}}},
                              StateMap{{5, StateMap{{"value", 1}}}}, StateMap{{"gain", 1}}};
    for (const StateValue& value : bad)
        EXPECT_FALSE(toParameterStates(states, &value));
    EXPECT_FALSE(toParameterStates(states, nullptr));
    EXPECT_TRUE(fromParameterStates(states) == good);
}

} // namespace

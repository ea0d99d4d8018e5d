/*
 * Checks how a sound's description moves between stored bytes, a record of text sets and maps, and
 * decoded data with types, modes, tempo and flags. The earlier tests read and write bytes or
 * compare property lists. The encoding tests skip the bytes: they fill a record or the data by
 * hand and convert it, often both ways, to see what survives. Backslash prefixes carry meaning
 * there, so raw and ordinary literals differ.
 */
#include "Fixture.h"

#include "Streams.h"

#include <kv-sound/SoundInfo.h>
#include <kv-sound/SoundInfoTaxonomy.h>
#include <kv-sound/items/SoundInfoItem.h>

namespace KV::SOUND {
namespace {

using Texts = std::set<std::string>;
using TextMap = std::map<std::string, std::string>;
using Types = decltype(SoundInfoData::types);

SoundInfo encoded(const SoundInfoData& data)
{
    SoundInfo record;
    record.fromData(data);
    return record;
}

SoundInfoData decoded(const SoundInfo& record)
{
    SoundInfoData data;
    EXPECT_EQ(record.toData(data), Status::ok);
    return data;
}

// Fills the record directly, so the tidying done while reading bytes is not applied to what a test
// passes in.
SoundInfoData decoded(std::uint32_t kind, const Texts& attributes, const TextMap& properties = {},
                      std::uint32_t tenths = 0)
{
    SoundInfo record;
    record.deviceKind = kind;
    record.attributes = attributes;
    record.properties = properties;
    record.tempo = tenths;
    return decoded(record);
}

TEST(SoundInfo, TheRecordStoresItsFieldsInOrder)
{
    // After three version words and five texts, 5 and ~0 are the inputs and outputs, 1205 is the
    // tempo in tenths, 7 to 9 are the usages and load time, and 2 is the kind. The last two ones
    // mean one bank path of one item. The later lists start with their count.
    const Bytes stored = words({2, 3, 4}) + text("n") + text("a") + text("v") + text("c") + text("i") +
                         words({5, ~0u, 1205, 7, 8, 9, 2, 1, 1}) + text("B") + words({1}) + text("T") + words({1}) +
                         text("T") + text("u") + words({1}) + text("k") + text("w");
    SoundInfo record;
    SpanReader input(stored);
    ASSERT_EQ(record.read(input), Status::ok);
    PropertyList list;
    record.toProperties(list);
    Pairs expected = {{"sound-info-version", "2"},
                      {"major-version", "3"},
                      {"minor-version", "4"},
                      {"sound-name", "n"},
                      {"author", "a"},
                      {"vendor", "v"},
                      {"comment", "c"},
                      {"icon", "i"},
                      {"tempo", "1205"},
                      {"cpu-usage", "7"},
                      {"mem-usage", "8"},
                      {"load-time", "9"},
                      {"num-inputs", "5"},
                      {"num-outputs", ""},
                      {"bank-path-1-item-1", "B"},
                      {"attribute-1", "T"},
                      {"attribute-user-set-1", "u"},
                      {"property-1-key", "k"},
                      {"property-1-value", "w"}};
    for (auto& [key, value] : expected)
        key.insert(0, "sound-info-");
    EXPECT_EQ(list.pairs(), expected);

    SoundInfo rebuilt;
    rebuilt.fromProperties(list);
    // The property list has no entry for the kind, so it is set by hand before the bytes can
    // match.
    rebuilt.deviceKind = 2;
    BufferWriter output;
    rebuilt.write(output);
    EXPECT_EQ(Bytes(output.written().begin(), output.written().end()), stored);
}

TEST(SoundInfo, ReadingTidiesWhatOtherWritersLeft)
{
    const Bytes banks = words({2, 4}) + text("TZ2") + text("B") + text("C") + text("D") + words({1}) + text("E");
    const Bytes attributes = words({3}) + text("") + text("x") + text("x");
    // The pair without an attribute is dropped, while y joins the attributes even though its user
    // set is empty.
    const Bytes userSet = words({2}) + text("") + text("lost") + text("y") + text("");
    const Bytes properties = words({3}) + text("k") + text("1") + text("k") + text("2") + text("empty") + text("");
    const Bytes stored = soundInfoRecord(0, banks, attributes + userSet + properties);
    SoundInfo record;
    SpanReader input(stored);
    ASSERT_EQ(record.read(input), Status::ok);
    EXPECT_EQ(record.bankChain, (std::vector<std::string>{"TZ2", "B", "C"}));
    EXPECT_EQ(record.deviceKind, 1u);
    EXPECT_EQ(record.attributes, (Texts{"x", "y"}));
    EXPECT_TRUE(record.attributeUserSet.empty());
    EXPECT_EQ(record.properties, (TextMap{{"k", "1"}}));
}

TEST(SoundInfo, WritingStampsTheLibraryVersionAndKeepsAHigherOne)
{
    SoundInfoData data;
    data.name = "kept";
    data.maxLibraryVersion = {2, 0, 1};
    BufferWriter output;
    WriteContext writeContext;
    data.write(output, writeContext);

    ReadContext context;
    SoundInfoData copy;
    // One byte short: the read must fail and leave the name empty, and the same target then takes
    // the whole record.
    SpanReader cut(output.written().first(output.written().size() - 1));
    EXPECT_EQ(copy.read(cut, context), Status::readFailed);
    EXPECT_EQ(copy.name, "");
    SpanReader whole(output.written());
    ASSERT_EQ(copy.read(whole, context), Status::ok);
    EXPECT_EQ(GP::VersionNumber::toString(copy.libraryVersion, 3), "1.7.14");
    EXPECT_EQ(GP::VersionNumber::toString(copy.maxLibraryVersion, 3), "2.0.1");
}

TEST(SoundInfo, SettersKeepTheBankChainAndTheKindValid)
{
    SoundInfoData data;
    data.setBankChain({"A", "B", "C", "D"});
    EXPECT_EQ(data.bankChain.size(), 3u);
    data.setBankChain({"A", "", "C"});
    EXPECT_EQ(data.bankChain, std::vector<std::string>{"A"});
    // The lowest set bit among the low four gives the kind, counted from 1: 6 is binary 110, so
    // its kind is 2. 16 has none of the four and gives 0.
    for (const auto& [flags, kind] : {std::pair{3u, 1u}, {6, 2}, {4, 3}, {8, 4}, {16, 0}}) {
        data.setFlags(flags);
        EXPECT_EQ(data.deviceKind, kind);
    }
}

TEST(SoundInfo, AnItemGivenItsOwnPropertiesStaysTheSame)
{
    SoundInfoItem info;
    info.data.setBankChain({"Maker", "Product"});
    info.data.addType("Delay", "Tape");
    const Pairs before = propertiesOf(info);
    info.setProperties(listOf(before));
    EXPECT_EQ(propertiesOf(info), before);

    // The tempo property counts tenths, so 900 becomes 90.0; text that is no number leaves the
    // inputs at -1.
    info.setProperties(
        listOf({{"sound-info-author", "Me"}, {"sound-info-tempo", "900"}, {"sound-info-num-inputs", "x"}}));
    EXPECT_EQ(info.data.author, "Me");
    EXPECT_FLOAT_EQ(info.data.tempo, 90.0f);
    EXPECT_EQ(info.data.numInputs, -1);
}

TEST(SoundInfoTaxonomy, TheKindSelectsTheVocabulary)
{
    for (const std::uint32_t kind : {0, 1, 2, 3, 4}) {
        EXPECT_EQ(isSoundInfoType(kind, "Delay"), kind == 2);
        EXPECT_EQ(isSoundInfoSubType(kind, "Cello"), kind == 1 || kind == 3);
        EXPECT_EQ(isSoundInfoMode(kind, "LFO"), kind == 2);
        EXPECT_FALSE(isSoundInfoType(kind, "bass"));
        // A failed search must leave the parent alone, so "none" has to outlast the first search
        // and, for kinds 0, 1 and 4, the second.
        std::string parent = "none";
        EXPECT_FALSE(findSoundInfoParentType(kind, "Amp Simulator", parent));
        findSoundInfoParentType(kind, "Mono Delay", parent);
        EXPECT_EQ(parent, kind == 2 || kind == 3 ? "Delay" : "none");
    }
}

TEST(SoundInfoEncoding, KnownNamesAreStoredBareAndAllComeBack)
{
    // Kind 2 knows Delay and Mono Delay, so they go in bare, while x needs its whole path and Odd
    // the mode prefix. Delay within Delay also needs its path, as the set holds the bare word just
    // once. Kind 0 knows neither name and stores both levels as paths. A backslash inside a name
    // is doubled to keep it apart from the separators.
    const std::tuple<std::uint32_t, Types, Texts, Texts> cases[] = {
        {2, {{"Delay", {{"Delay", {}}}}}, {}, {"Delay", R"(\:Delay\:Delay)"}},
        {2,
         {{"Delay", {{"Mono Delay", {"x"}}}}},
         {"LFO", "Odd"},
         {"Delay", "LFO", "Mono Delay", R"(\.Odd)", R"(\:Delay\:Mono Delay\:x)"}},
        {0, {{"Delay", {{"Mono Delay", {}}}}}, {""}, {R"(\.)", R"(\:Delay)", R"(\:Delay\:Mono Delay)"}},
        {1, {{R"(a\b\)", {{"Cello", {}}}}}, {}, {R"(\:a\\b\\)", R"(\:a\\b\\\:Cello)"}},
    };
    for (const auto& [flags, types, modes, attributes] : cases) {
        SoundInfoData data;
        data.setFlags(flags);
        data.types = types;
        data.modes = modes;
        EXPECT_EQ(encoded(data).attributes, attributes);
        EXPECT_EQ(decoded(encoded(data)).types, types);
        EXPECT_EQ(decoded(encoded(data)).modes, modes);
    }
}

TEST(SoundInfoEncoding, WhatCannotBeDecodedIsKeptButUnknownWordsAreDropped)
{
    // Each has a backslash that starts no valid escape, stands at the end, or puts a mode
    // separator inside a type path.
    const Texts kept = {R"(\)", R"(\x)", R"(a\b)", R"(\.a\b)", R"(\:a\.b)", R"(\:a\:b\)"};
    Texts attributes = kept;
    attributes.insert({"Bass", R"(\:no\:such\:path)"});
    const TextMap keptPairs = {{R"(\)", "1"}, {R"(\x)", "2"}, {R"(\@other)", "3"}, {R"(a\b)", "4"}};
    TextMap properties = keptPairs;
    // The raw literal holds two backslashes, so this is an escaped ordinary key and decodes to one
    // with a single backslash.
    properties[R"(\\@color)"] = "5";

    const SoundInfoData data = decoded(0, attributes, properties);
    EXPECT_TRUE(data.types.empty());
    EXPECT_EQ(data.properties, (TextMap{{R"(\@color)", "5"}}));
    EXPECT_EQ(data.otherProperties, keptPairs);
    const SoundInfo record = encoded(data);
    EXPECT_EQ(record.attributes, kept);
    EXPECT_TRUE(std::ranges::includes(record.properties, properties));
}

TEST(SoundInfoEncoding, SamplerKindsTravelAsAttributes)
{
    EXPECT_EQ(encoded(decoded(0, {}, {{"\\@soundtype", "7"}})).attributes, Texts{"VellariInstrument"});
    EXPECT_EQ(decoded(0, {"VellariBankMulti"}, {{"\\@soundtype", "7"}}).soundType, samplerMulti);
    EXPECT_EQ(decoded(0, {"vellariMulti"}).soundType, 0);
    // Beside a sampler attribute, the bare subtype finds its type although the stored kind is 0.
    EXPECT_EQ(decoded(0, {"Grand Piano", "VellariMulti"}).types, (Types{{"Piano/Keys", {{"Grand Piano", {}}}}}));
}

TEST(SoundInfoEncoding, TheExactTempoCountsOnlyIfItAgreesWithTheTenths)
{
    // The text is the hexadecimal bit pattern of a float. 42F10800 is 120.515625, agrees with 1205
    // tenths and gives the finer value; 42F10000 is 120.5, contradicts 1400, and the tempo stays
    // 140. The not-a-number, the largest float, the unreadable text and the small negative value
    // fall back on the tenths too.
    const std::tuple<std::uint32_t, const char*, float> cases[] = {
        {1205, "42F10000", 120.5f}, {1205, "42F10800", 120.515625f},
        {1400, "42F10000", 140.0f}, {1400, "7FC00000", 140.0f},
        {1400, "7F7FFFFF", 140.0f}, {1400, "zz", 140.0f},
        {0, "BD75C28F", 0.0f},      {0xFFFFFFFF, "4DCCCCCD", 429496736.0f}};
    for (const auto& [tenths, bits, tempo] : cases) {
        const SoundInfoData data = decoded(0, {}, {{"\\@tempo", bits}}, tenths);
        EXPECT_FLOAT_EQ(data.tempo, tempo) << bits;
        EXPECT_EQ(data.tempoTenths, tenths) << bits;
    }
    EXPECT_EQ(encoded(decoded(0, {}, {}, 1205)).properties.at("\\@tempo"), "42F10000");
}

TEST(SoundInfoEncoding, TheFlagWordCountsOnlyIfItExplainsTheKind)
{
    // The hexadecimal word counts if it has the stored kind's bit: 1F has the second bit, so kind
    // 2 stays although the lowest bit would give 1. For kind 0 the low four bits must be clear.
    // Otherwise the stored number serves as the flags: 3 with word 2 gives kind 1, and 40, binary
    // 101000, gives kind 4.
    const std::tuple<std::uint32_t, const char*, std::uint32_t, std::uint32_t> cases[] = {
        {3, "", 3, 1},      {3, "4", 4, 3}, {3, "2", 3, 1},  {2, "1F", 0x1F, 2},
        {0, "10", 0x10, 0}, {0, "1", 0, 0}, {40, "F", 40, 4}};
    for (const auto& [stored, word, flags, kind] : cases) {
        const SoundInfoData data = decoded(stored, {}, {{"\\@devicetypeflags", word}});
        EXPECT_EQ(std::pair(data.deviceTypeFlags, data.deviceKind), std::pair(flags, kind)) << stored << ' ' << word;
    }
}

TEST(SoundInfoEncoding, DecimalPropertiesMustBeWholeNumbers)
{
    EXPECT_EQ(decoded(0, {}, {{"\\@visib", "-1"}}).visibility, ~std::uint64_t{0});
    EXPECT_EQ(decoded(0, {}, {{"\\@color", "-3"}}).color, -3);
    // A trailing space spoils the whole number, and the colour is 0.
    EXPECT_EQ(decoded(0, {}, {{"\\@color", "3 "}}).color, 0);
}

} // namespace
} // namespace KV::SOUND

/*
 * Saves and loads the state of a tiny component in both of its forms, a byte chunk and a tree of
 * nested maps, and compares the results with values written out by hand. Chunks are built from a
 * header and entries by `chunkWith`, trees by `treeWith` and `record`. Both suites use one fixture
 * under two names, so a test begins with a freshly initialised component and a host with empty
 * records.
 */
#include "TinyComponent.h"

#include <gp/StateValue.h>
#include <support/StateBytes.h>

#include <limits>

namespace KV::FXF::COMP {
namespace {

using namespace support;
using BinaryState = WithTinyComponent;
using ValueTree = WithTinyComponent;

/// A state of a stopped component whose entries `write` supplies.
template <typename Write>
Bytes chunkWith(std::uint32_t count, Write write, std::uint32_t version = 1)
{
    // The header holds the version, the view size, a byte that is 1 for a stopped component, and
    // the number of entries. The count is given apart from the entries so that a test can let them
    // disagree.
    return bytesWritten([&](GP::Stream& stream) {
        stream.writeUInt32(version);
        stream.writeUInt32(0);
        stream.writeUInt8(1);
        stream.writeUInt32(count);
        write(stream);
    });
}

auto entry(const char* id, float value)
{
    return [=](GP::Stream& stream) {
        stream.writeUTF16String(id);
        stream.writeFloat(value);
    };
}

StateValue record(StateValue value)
{
    return StateMap{{"value", std::move(value)}};
}

StateValue treeWith(StateMap parameters)
{
    return StateMap{{"view_size", 150}, {"parameters", std::move(parameters)}};
}

TEST_F(BinaryState, HasTheStoredLayout)
{
    component.setViewSize(125);
    // Numbers are little-endian: 1.0f is 0x3F800000 and is stored as 0, 0, 0x80, 0x3F, while the
    // untouched T2 holds 0.5f. M4 is not persistent and has no value, yet its identifier counts
    // among the 4 entries.
    parameter("G1").setValue(1.0f);
    parameter("S3").setValue(true);
    // clang-format off
    const Bytes expected = {1, 0, 0, 0,  125, 0, 0, 0,  1,  4, 0, 0, 0,
                            2, 0, 0, 0,  'G', 0, '1', 0,  0, 0, 0x80, 0x3F,
                            2, 0, 0, 0,  'T', 0, '2', 0,  0, 0, 0, 0x3F,
                            2, 0, 0, 0,  'S', 0, '3', 0,  1,
                            2, 0, 0, 0,  'M', 0, '4', 0};
    // clang-format on
    EXPECT_EQ(chunkOf(component), expected);
}

TEST_F(BinaryState, IsRefusedWhenDamaged)
{
    EXPECT_FALSE(loadChunk(component, chunkWith(1, entry("G1", 0.1f), 2)));
    EXPECT_FALSE(loadChunk(component, chunkWith(0, entry("G1", 0.1f))));
    EXPECT_FALSE(loadChunk(component, chunkWith(0xFFFFFFFF, entry("G1", 0.1f))));
    EXPECT_FALSE(loadChunk(component, chunkWith(1, entry("X9", 0.1f))));
    // These eight bytes read as a string length of 0x7FFFFFFF with only four bytes behind it.
    EXPECT_FALSE(loadChunk(component, chunkWith(1, [](GP::Stream& stream) { stream.writeUInt64(0x7FFFFFFF); })));
    // Three of the refused chunks hold a well-formed G1 entry of 0.1, so the initial 0.5 shows
    // that nothing of them was applied.
    EXPECT_EQ(parameter("G1").getNormalized(), 0.5f);
}

TEST_F(BinaryState, SkipsAnotherComponentsBypassEntry)
{
    // V3BP is no parameter here, but it counts as one of the 2 entries, and its one-byte value
    // must be read past for the next entry to line up. The lower-case g1 still finds G1.
    EXPECT_TRUE(loadChunk(component, chunkWith(2, [](GP::Stream& stream) {
                              stream.writeUTF16String("V3BP");
                              stream.writeUInt8(1);
                              entry("g1", 0.1f)(stream);
                          })));
    EXPECT_EQ(effect().values[0], 0.1f);
    EXPECT_TRUE(host.edits.empty());
}

TEST_F(BinaryState, ClampsFloatsAndIgnoresNaN)
{
    constexpr float infinity = std::numeric_limits<float>::infinity();
    constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();
    // The order matters: NaN leaves the value alone, so its expected 1.0 is what the infinity
    // before it left behind.
    for (const auto& [stored, expected] : {std::pair{-3.0f, 0.0f}, {infinity, 1.0f}, {notANumber, 1.0f}}) {
        EXPECT_TRUE(loadChunk(component, chunkWith(1, entry("T2", stored))));
        EXPECT_EQ(effect().values[1], expected);
        EXPECT_EQ(parameter("T2").getNormalizedResetValue(), expected);
    }
}

TEST_F(BinaryState, StartsOrStopsTheEffectBetweenBlocksAndOtherwiseLeavesTheMutexAlone)
{
    const Bytes stopped = chunkOf(component);
    component.startProcessing(false);
    const Bytes running = chunkOf(component);

    // Loading a running state into a running component asks for no mutex. The two loads that stop
    // and restart it account for the 2 requests.
    EXPECT_TRUE(loadChunk(component, running));
    EXPECT_EQ(host.mutexRequests, 0);
    EXPECT_TRUE(loadChunk(component, stopped));
    EXPECT_TRUE(component.isProcessingStopped());
    EXPECT_TRUE(loadChunk(component, running));
    EXPECT_FALSE(component.isProcessingStopped());
    EXPECT_EQ(host.mutexRequests, 2);
}

TEST_F(BinaryState, OnlyAProjectRestoresTheViewSizeAndOnlyAPresetClearsTheModifiedMark)
{
    component.setViewSize(200);
    const Bytes state = chunkOf(component);
    for (const ChunkType type : {ChunkType::Project, ChunkType::Preset, ChunkType::CompareSlot}) {
        // Each round moves both settings off the saved ones, so 200 can only come from the chunk,
        // and the mark that a preset load cleared is set again.
        component.setViewSize(100);
        parameter("G1").setValue(0.9f);
        EXPECT_TRUE(loadChunk(component, state, type));
        EXPECT_EQ(component.getViewSize(), type == ChunkType::Project ? 200u : 100u);
        EXPECT_EQ(component.isPresetModified(), type != ChunkType::Preset);
    }
}

TEST_F(ValueTree, HoldsThePersistentValuesAndForAProjectTheViewSize)
{
    component.setViewSize(150);
    parameter("G1").setValue(0.25f);
    // M4 is left out altogether, whereas the chunk keeps its identifier.
    const StateMap values{{"G1", record(0.25)}, {"T2", record(0.5)}, {"S3", record(false)}};

    StateValue state = "replaced";
    EXPECT_TRUE(component.getState(state, ChunkType::Project));
    EXPECT_EQ(state, treeWith(values));
    // Saving a project leaves the reset value at 0.5; saving a preset makes the current 0.25 the
    // new one.
    EXPECT_EQ(parameter("G1").getNormalizedResetValue(), 0.5f);

    EXPECT_TRUE(component.getState(state, ChunkType::Preset));
    EXPECT_EQ(state, StateValue(StateMap{{"parameters", values}}));
    EXPECT_EQ(parameter("G1").getNormalizedResetValue(), 0.25f);
}

TEST_F(ValueTree, LoadsWhatItKnows)
{
    // 1e300 is beyond the range of a float and must end as 1.0. The text for M4 and the entry for
    // V3BP must not make the load fail.
    const StateValue state =
        treeWith({{"g1", record(1e300)}, {"S3", record(true)}, {"M4", record("any")}, {"V3BP", record(true)}});
    EXPECT_TRUE(component.setState(&state, ChunkType::Preset));
    EXPECT_EQ(effect().values[0], 1.0f);
    EXPECT_TRUE(effect().switchOn);
    EXPECT_FALSE(component.isPresetModified());
    EXPECT_FALSE(component.hasViewSize());

    EXPECT_TRUE(component.setState(&state, ChunkType::Project));
    EXPECT_EQ(component.getViewSize(), 150u);
}

TEST_F(ValueTree, IsRefusedWhenMisshapen)
{
    EXPECT_FALSE(component.setState(nullptr, ChunkType::Project));
    // In turn: no map, a map without parameters, a key that is no string, a record without a
    // value, an integer for a float, a float for a switch, and an unknown identifier beside a
    // valid G1.
    const StateValue states[] = {
        StateNil(),
        StateMap(),
        treeWith({{5, record(0.1)}}),
        treeWith({{"G1", StateMap()}}),
        treeWith({{"G1", record(1)}}),
        treeWith({{"S3", record(1.0)}}),
        treeWith({{"A0", record(0.1)}, {"G1", record(0.1)}}),
    };
    for (const StateValue& state : states)
        EXPECT_FALSE(component.setState(&state, ChunkType::Project)) << &state - states;
    EXPECT_EQ(effect().values[0], 0.5f);
}

} // namespace
} // namespace KV::FXF::COMP

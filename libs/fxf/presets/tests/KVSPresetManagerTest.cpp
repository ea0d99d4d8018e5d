/*
 * Checks the KVS format from the bytes of a file up to what a manager shows after loading. The
 * fixture pairs a plug-in instance with a separate repository: the instance saves a file, the
 * repository reads it, and a test inspects or alters the tree before writing it back for the
 * instance to load. Hand-made project states wrap the same tree and differ in the fields after it.
 * The last two tests leave the files alone and work on the record of a single preset in memory.
 */
#include "Files.h"

#include <fxf/presets/KVSPresetManager.h>
#include <fxf/presets/PresetRecord.h>
#include <kv-sound/ItemIterator.h>
#include <kv-sound/Repository.h>
#include <kv-sound/items/Preset.h>
#include <support/FuzzCases.h>

#include <gtest/gtest.h>

namespace KV::FXF::DB {
namespace {

using namespace support;

struct KVSManager : testing::Test, PresetWorld {
    /// Saves a preset, and reads it into `repository`.
    SOUND::HPreset savedPreset(const std::string& name)
    {
        // The checks are EXPECT and not ASSERT because a fatal assertion returns without a value,
        // which a function with a result cannot do.
        EXPECT_TRUE(delay.save(userFile(name), true));
        EXPECT_TRUE(repository.read(userFile(name)).isOk());
        return SOUND::ItemIterator<SOUND::HPreset>(repository.getRoot()).current();
    }

    /// A project's state around the tree in `repository`, with no current entry.
    Bytes stateWith(std::initializer_list<std::uint32_t> slotSection)
    {
        return bytesWritten([&](GP::Stream& stream) {
            // The order is fixed: a leading 1, the tree, the slot fields and last the preset's
            // name. The name is "old" so that it differs from whatever name the tree holds.
            stream.writeUInt32(1);
            repository.write(stream);
            for (const std::uint32_t field : slotSection)
                stream.writeUInt32(field);
            stream.writeUTF16String("old");
        });
    }

    PresetInstance delay;
    SOUND::Repository repository;
};

TEST_F(KVSManager, AFileDescribesItsPresetAndHoldsTheStateCompressed)
{
    const SOUND::HPreset preset = savedPreset("Slap");
    const SOUND::SoundInfoData& info = *repository.getSoundInfo(preset);
    EXPECT_EQ(info.name, "Slap");
    EXPECT_EQ(info.bankChain, Names{"Tessaro ZR"});
    EXPECT_TRUE(info.types.at("Delay").contains("Delay"));
    EXPECT_EQ(info.deviceTypeFlags, 2u);
    EXPECT_EQ(repository.getAuthoringApp(preset), 30u);
    EXPECT_TRUE(repository.readPresetChunk(
        preset, [](GP::Stream& stream) { return stream.getStorage()->getSize() == 1884; }, true));

    const Bytes file = contentOf(userFile("Slap"));
    // The four bytes after the 1 are 2088 with the lowest byte first: 0x28 + 256 * 0x08 = 40 +
    // 2048.
    const Bytes encodedOf2088Bytes = {1, 0x28, 0x08, 0, 0};
    const auto found = std::search(file.begin(), file.end(), encodedOf2088Bytes.begin(), encodedOf2088Bytes.end());
    ASSERT_NE(found, file.end());
    // The stored size follows in the same byte order. Its two low bytes are enough here, as they
    // reach up to 65535.
    const int storedSize = found[5] + 256 * found[6];
    EXPECT_LT(storedSize, 1400);
}

TEST_F(KVSManager, APresetKeepsAChosenIdentifierThroughLoadsAndSaves)
{
    const SOUND::Uuid chosen(1234);
    // The cast holds because the fixture starts PresetWorld with its default format, KVS.
    ASSERT_TRUE(static_cast<KVSPresetManager&>(delay.manager).setPresetUuid(chosen));
    savedPreset("first");

    PresetInstance other;
    ASSERT_TRUE(other.manager.loadPresetFile(userFile("first")));
    ASSERT_TRUE(other.save(userFile("second"), true));
    // This instance was never given the identifier itself, so it can only have come from the
    // loaded file.
    EXPECT_EQ(other.saved.at(0).uuid, chosen);
}

TEST_F(KVSManager, AFileThatCannotBeAppliedDoesNotSpoilLaterSaves)
{
    // Each round takes one child out of a good preset and writes the file again, so the file still
    // reads as a repository but lacks a part that loading needs.
    for (const std::uint32_t missingChild : {SOUND::Preset::soundInfoKey, SOUND::Preset::subtreeKey}) {
        savedPreset("broken").get()->child(missingChild)->detach();
        ASSERT_TRUE(repository.write(userFile("broken")).isOk());
        EXPECT_FALSE(delay.manager.loadPresetFile(userFile("broken")));
        EXPECT_EQ(delay.manager.getCurrentName(), "");
        // The same manager that just refused a file must write a complete one, which a fresh
        // instance then proves by loading it.
        ASSERT_TRUE(delay.save(userFile("fine")));
        EXPECT_TRUE(PresetInstance().manager.loadPresetFile(userFile("fine")));
    }
}

TEST_F(KVSManager, AProjectRestoresTheWholeEntryAndTheOtherSlotsBytes)
{
    savedPreset("a");
    savedPreset("b");
    ASSERT_TRUE(delay.manager.loadPresetByIndex(1));
    // Slot B is still empty here and slot A keeps preset "b", so the state has to carry the
    // contents of a slot that is not selected.
    delay.manager.selectSlotB();
    const Bytes state = delay.writeState();

    PresetInstance restored;
    ASSERT_TRUE(restored.readState(state));
    EXPECT_EQ(restored.manager.getCurrentPreset(), database.getUserPresets()[1]);
    // Equal bytes after a round trip show that the unselected slot came through too, which the
    // current entry alone would not reveal.
    EXPECT_EQ(restored.writeState(), state);
}

TEST_F(KVSManager, ARestoredProjectSendsItsControllerAssignmentsButALoadedFileDoesNot)
{
    SOUND::ControllerAssignmentData& assignments = *repository.getControllerAssignments(savedPreset("mapped"));
    assignments.pages = {{"Main", {{.name = "Mix", .hostIndex = 4}}}};
    // The expected message is written from the same data before the file is loaded, so the
    // comparison below covers every byte of it.
    const Bytes expected = bytesWritten([&](GP::Stream& stream) { assignments.write(stream); });
    ASSERT_TRUE(repository.write(userFile("mapped")).isOk());

    ASSERT_TRUE(delay.manager.loadPresetFile(userFile("mapped")));
    EXPECT_TRUE(delay.host.messages.empty());
    // The instance reads back its own state, so the only change from the step before is that the
    // assignments now arrive with a project.
    ASSERT_TRUE(delay.readState(delay.writeState()));
    ASSERT_EQ(delay.host.messages.size(), 1u);
    EXPECT_EQ(delay.host.messages[0].number, 17);
    EXPECT_TRUE(std::ranges::equal(delay.host.messages[0].data, std::as_bytes(std::span(expected))));
}

TEST_F(KVSManager, OlderProjectsLoadAndImpossibleOnesDoNot)
{
    savedPreset("a");
    ASSERT_TRUE(delay.manager.loadPresetByIndex(0));
    EXPECT_TRUE(delay.readState(stateWith({3, 0, 0xFFFFFFFF})));
    // The first field may be 2 or 3. The second picks the slot, 1 being B, and the 4 equals the
    // byte count of the one field after it.
    EXPECT_TRUE(delay.readState(stateWith({2, 1, 4, 0xABCD})));
    EXPECT_EQ(delay.manager.getCurrentName(), "old");
    // The shown name comes from the end of the state, while the entry is still "a", although this
    // state carries no entry.
    EXPECT_EQ(delay.manager.getCurrentPreset().name, "a");
    EXPECT_EQ(delay.manager.getSlot(), PresetManager::Slot::B);

    // Each state has one field out of range: 0 as the first field, 2 as the slot, and 0xFFFFFFFE
    // where the state accepted above has 0xFFFFFFFF.
    EXPECT_FALSE(delay.readState(stateWith({0, 0, 0})));
    EXPECT_FALSE(delay.readState(stateWith({3, 2, 0})));
    EXPECT_FALSE(delay.readState(stateWith({3, 0, 0xFFFFFFFE})));
}

TEST_F(KVSManager, TheFuzzersCasesStillPass)
{
    EXPECT_GT(replayFuzzCases(FUZZ_CASES), 0);
}

TEST_F(KVSManager, ARecordMayHoldAnOlderFileReferenceWhoseWindowsPathStaysText)
{
    Bytes record = bytesWritten([](GP::Stream& stream) { writePresetRecord({.index = 7}, stream); });
    const Bytes reference = bytesWritten([](GP::Stream& stream) {
        stream.writeUInt32(2);
        stream.writeUInt8(1);
        stream.writeUInt8(2);
        stream.writeString("C:");
        stream.writeString("\\Presets\\a.kvfx");
    });
    // In a record without a path, the path field takes four bytes from offset 5. They are cut out
    // and the older reference is put in their place, with the rest of the record unchanged.
    const auto emptyPath = record.begin() + 5;
    record.insert(record.erase(emptyPath, emptyPath + 4), reference.begin(), reference.end());

    Preset preset;
    ASSERT_TRUE(readFrom(record, [&](GP::Stream& stream) { return readPresetRecord(preset, stream); }));
    EXPECT_EQ(preset.path, "C:\\Presets\\a.kvfx");
    // The index still reads as 7, so the longer field has not shifted the reading of the others.
    EXPECT_EQ(preset.index, 7);
}

TEST_F(KVSManager, ARecordKeepsAPathWhateverItsFoldersAreNamed)
{
    // The second and third paths are not valid UTF-8: 0xE9 stands alone before a slash, and 0xC3
    // lacks its continuation byte. They come back intact only if the record keeps the bytes
    // without converting them.
    for (const char* path : {"/opt/Musik für alle/a.kvfx", "/opt/caf\xE9/a.kvfx", "/opt/\xC3(/a.kvfx"}) {
        const Bytes record = bytesWritten([&](GP::Stream& stream) { writePresetRecord({.path = path}, stream); });
        Preset preset;
        ASSERT_TRUE(readFrom(record, [&](GP::Stream& stream) { return readPresetRecord(preset, stream); }));
        EXPECT_EQ(preset.path, path);
    }
}

} // namespace
} // namespace KV::FXF::DB

/*
 * Checks the KXS format, whose files and project states are maps of named values. The fixture
 * saves through a plug-in instance and reads the file back as a plain structure, which a test can
 * change and write again before the manager loads it. Project states are taken apart the same way:
 * unpacked to a map, changed in one entry and packed again.
 */
#include "Files.h"

#include <fxf/presets/KXSPresetFile.h>
#include <fxf/presets/KXSPresetManager.h>

#include <gtest/gtest.h>

namespace KV::FXF::DB {
namespace {

using namespace support;

struct KXSManager : testing::Test, PresetWorld {
    // The format goes to the base because bases are built before members, and the instance below
    // takes its manager from the framework that is running by then.
    KXSManager() : PresetWorld(PresetFormat::KXS) {}

    kxsf::KXSFile savedFile(const std::string& name)
    {
        kxsf::KXSFile content;
        // The && keeps the order, since the file can be read only once it has been saved. After a
        // failure the content comes back with the check already reported.
        EXPECT_TRUE(delay.save(userFile(name)) && readKXSFile(userFile(name), content));
        return content;
    }

    static StateMap unpacked(const void* bytes, std::size_t count)
    {
        // The bytes must hold a packed map. It is returned by value because the unpacked value
        // ends with this function.
        StateValue value;
        StateValue::unpack(bytes, count, value);
        return *value.getIf<StateMap>();
    }

    PresetInstance delay;
    // A cast to a reference throws if the framework made a manager of another format, so a wrong
    // setup ends the test at once.
    KXSPresetManager& manager = dynamic_cast<KXSPresetManager&>(delay.manager);
};

TEST_F(KXSManager, AFileNamesItsProductAndIsListedByTheNameInside)
{
    const kxsf::KXSFile content = savedFile("Slap");
    // This is the chunk id that PresetWorld gives to the framework, and the product and vendor
    // names come from there too.
    EXPECT_EQ(content.vstMagic(), 0x4B762443u);
    EXPECT_EQ(content.pluginName(), "Tessaro ZR");
    // The count form of StateArray gives an array that holds one inner pair, the two type names
    // handed to the database at its start.
    const StateMap expected{{"vendor", "Korvo"},
                            {"name", "Slap"},
                            {"bankchain", StateArray{"Tessaro ZR"}},
                            {"types", StateArray(1, StateArray{"Delay", "Delay"})},
                            {"deviceType", "FX"}};
    EXPECT_EQ(StateValue(content.soundInfo), StateValue(expected));

    // The new file name must not show in the list, which takes "Slap" from inside the file. The
    // junk file has only four bytes and must be passed over without ending the scan.
    boost::filesystem::rename(userFile("Slap"), userFile("renamed"));
    putFile(userFile("junk"), {'R', 'I', 'F', 'F'});
    database.rescan();
    ASSERT_EQ(namesOf(database.getUserPresets()), Names{"Slap"});
    EXPECT_TRUE(database.getUserPresets()[0].uuid.isNil());
}

TEST_F(KXSManager, AFileWithMalformedStateIsRefused)
{
    kxsf::KXSFile content = savedFile("bad");
    content.setPluginState({0x92, 0x01});
    // Writing takes the malformed bytes as they are, so the refusal has to come from the load.
    ASSERT_TRUE(writeKXSFile(userFile("bad"), content));
    EXPECT_FALSE(manager.loadPresetFile(userFile("bad")));
}

TEST_F(KXSManager, ControllerMapsLastThroughFilesWithoutAnyAndThroughProjects)
{
    kxsf::KXSFile content = savedFile("plain");
    content.controllerAssignments = {{"page", 4}};
    ASSERT_TRUE(writeKXSFile(userFile("mapped"), content));
    // The map arrives with the first file and must outlast the second, which has none. The next
    // save then writes one assignment.
    ASSERT_TRUE(manager.loadPresetFile(userFile("mapped")) && manager.loadPresetFile(userFile("plain")));
    EXPECT_EQ(savedFile("again").controllerAssignments.size(), 1u);

    PresetInstance restored;
    // Nothing has been loaded yet. Across both calls and the restoring in between, exactly one
    // message may go out, and it has to carry the project's page 4.
    restored.manager.sendControllerAssignments();
    ASSERT_TRUE(restored.readState(delay.writeState()));
    restored.manager.sendControllerAssignments();
    ASSERT_EQ(restored.host.messages.size(), 1u);
    const auto& message = restored.host.messages[0];
    EXPECT_EQ(message.number, 34);
    EXPECT_EQ(unpacked(message.data.data(), message.data.size()).at("page"), 4);
}

TEST_F(KXSManager, AProjectNeedsEveryEntryButTheControllerMaps)
{
    const Bytes state = delay.writeState();
    const auto readsWith = [&](const char* key, const StateValue& value) {
        StateMap map = unpacked(state.data(), state.size());
        // Without this check, a misspelt key would add an entry instead of replacing one, and the
        // test would no longer try what it names.
        EXPECT_TRUE(map.contains(key));
        map.set(key, value);
        return delay.readState(bytesWritten([&](GP::Stream& stream) { writeStateValue(map, stream); }));
    };
    EXPECT_TRUE(readsWith("controller_maps", StateNil()));
    // Each value breaks one entry in its own way: a map without the values it needs, a number in
    // place of a map, and 2 as a choice between two slots.
    EXPECT_FALSE(readsWith("preset_state", StateMap()));
    EXPECT_FALSE(readsWith("cached_preset_state", 0));
    EXPECT_FALSE(readsWith("selected_preset_cache", 2));
    // The empty slot is well formed, but its values are nil.
    EXPECT_FALSE(readsWith("preset_state", unpacked(state.data(), state.size()).at("cached_preset_state")));
}

TEST_F(KXSManager, TheComponentsStateAloneLeavesNoPresetCurrent)
{
    delay.set({{"F7", 1.0f}});
    const Bytes state = bytesWritten([&](GP::Stream& stream) {
        // The extra byte puts the component's state in the middle of the stream, so reading has to
        // start at the current position and not at the beginning.
        stream.writeUInt8(0xC1);
        manager.writeComponentState(stream);
    });
    // The value is moved away and a preset is loaded, so that 1.0 and the empty name below can
    // only result from reading the state.
    delay.set({{"F7", 0.5f}});
    savedFile("a");
    ASSERT_TRUE(manager.loadPresetFile(userFile("a")));

    EXPECT_FALSE(readFrom(state, [&](auto& stream) { return manager.readComponentState(stream); }));
    // The byte read is not zero and therefore counts as true, which lets the && go on to the state
    // behind it.
    EXPECT_TRUE(
        readFrom(state, [&](auto& stream) { return stream.readUInt8() && manager.readComponentState(stream); }));
    EXPECT_EQ(delay.get("F7"), 1.0f);
    EXPECT_EQ(manager.getCurrentName(), "");
    EXPECT_TRUE(manager.getCurrentPreset().isNone && delay.component.isPresetModified());
}

} // namespace
} // namespace KV::FXF::DB

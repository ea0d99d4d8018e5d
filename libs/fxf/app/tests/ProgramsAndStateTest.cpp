/*
 * Checks factory programs, compare slots and saved state from the host's side. The first fixture
 * writes two real preset files to a folder of its own, then restarts the module so that the tests
 * find them. A test changes values through the renderer, and usually inserts a fresh instance
 * before loading, so that the values it finds can only come from a file or a saved state. The
 * later tests use the plain fixture to compare preset formats.
 */
#include "RunningModule.h"

#include <gp/MemoryStream.h>

#include <boost/filesystem/operations.hpp>

namespace KV::FXF::APP {
namespace {

constexpr std::uint32_t mixSlot = 4;

struct ProgramsAndState : RunningModule {
    /// Starts a product whose factory presets "First" and "Second" have a mix of 0.125 and 0.25.
    ProgramsAndState()
    {
        product.factoryPresetNames = {"Bank/First", "Bank/Second"};
        // A random name keeps test runs that overlap from sharing or deleting each other's files.
        product.framework.factoryFolderName = boost::filesystem::unique_path().string();
        start();
        insert();
        DB::factoryPresetFolder(factoryFolder);
        boost::filesystem::create_directories(folder());
        DB::PresetList saved;
        for (const auto& [name, mix] : {std::pair("First.kvfx", 0.125), std::pair("Second.kvfx", 0.25)}) {
            renderer->set("Mix", mix);
            EXPECT_TRUE(presets().savePresetFile(folder() / name, saved, false));
            insert();
        }
        // Starting again also removes the last instance, so each test has to insert its own.
        start();
    }

    ~ProgramsAndState() override { boost::filesystem::remove_all(factoryFolder); }

    DB::Path folder() const { return factoryFolder / "Bank"; }
    float mix() { return audioClass().getParameterValue(mixSlot); }

    std::string programName(int index)
    {
        // The marker tells a name that was set to empty from one that was never written.
        std::string name = "untouched";
        audioClass().getProgramName(index, name);
        return name;
    }

    DB::Path factoryFolder;
};

TEST_F(ProgramsAndState, OnlyTheFirstRateLoadsTheFirstPreset)
{
    insert();
    EXPECT_EQ(instance->parameter("Mix").GetNormalizedValue(), 0.125);
    renderer->set("Mix", 1.0);
    instance->setSampleRate(96000.0f);
    renderer->deliver();
    // A second load of the first preset would have put the mix back to 0.125.
    EXPECT_EQ(mix(), 1.0f);
}

TEST_F(ProgramsAndState, AProgramChangeLoadsOnlyAnotherPresetThatExists)
{
    insert();
    renderer->set("Mix", 1.0);
    // 0 is already current, and the others lie outside the two presets. Reloading program 0 would
    // show as a mix of 0.125.
    for (const int index : {0, 2, 290, -1})
        audioClass().setCurrentProgram(index);
    EXPECT_EQ(mix(), 1.0f);

    audioClass().setCurrentProgram(1);
    EXPECT_EQ(mix(), 0.25f);
    EXPECT_EQ(audioClass().getCurrentProgram(), 1);
    // -1 asks for the current program's name, while an index past the end gives an empty one.
    EXPECT_EQ(programName(-1), "Second");
    EXPECT_EQ(programName(0), "First");
    EXPECT_EQ(programName(2), "");
}

TEST_F(ProgramsAndState, AMissingPresetFileLeavesTheValuesAndNeverReachesTheHost)
{
    insert();
    boost::filesystem::remove(folder() / "Second.kvfx");
    audioClass().setCurrentProgram(1);
    // The mix is still that of "First", which was loaded at insertion.
    EXPECT_EQ(mix(), 0.125f);

    boost::filesystem::remove(folder() / "First.kvfx");
    insert();
    // With the first file gone too, the new instance keeps the mix it has without a preset.
    EXPECT_EQ(mix(), 0.5f);
}

TEST_F(ProgramsAndState, ANewInstanceGetsTheValuesThePresetAndBothSlotsBack)
{
    insert();
    renderer->set("Mix", 0.75);
    // Slot A is left with "First" and a mix of 0.75. Slot B then gets "Second" with its mix of
    // 0.25 and an edited feedback of 0.5, so the two slots differ in preset and values.
    presets().selectSlotB();
    audioClass().setCurrentProgram(1);
    renderer->set("Feedback", 0.5);
    const host::State state = instance->saveState();

    insert();
    ASSERT_EQ(instance->loadState(state), AAX_Result::Success);
    EXPECT_EQ(instance->parameter("Mix").GetNormalizedValue(), 0.25);
    EXPECT_EQ(instance->parameter("Feedback").GetNormalizedValue(), 0.5);
    EXPECT_EQ(programName(-1), "Second");
    // Going back to slot A after the load proves that the state carried the slot that was not
    // active when it was saved.
    EXPECT_TRUE(presets().selectSlotA());
    EXPECT_EQ(mix(), 0.75f);
    EXPECT_EQ(programName(-1), "First");
}

TEST_F(ProgramsAndState, EveryKindOfEditIsInTheVeryNextSave)
{
    insert();
    // The edits build on each other: the first makes the current slot differ from the other, which
    // gives `copySlot` something to change.
    const std::function<void()> edits[] = {
        [this] { renderer->set("Feedback", 0.5); }, [this] { audioClass().getComponent().setViewSize(150); },
        [this] { presets().copySlot(); },           [this] { presets().selectSlotB(); },
        [this] { presets().clearCurrentPreset(); },
    };
    for (const auto& edit : edits) {
        const host::State before = instance->saveState();
        edit();
        // The pointer difference prints the index of the edit that failed, for instance 2 for
        // `copySlot`.
        EXPECT_NE(instance->saveState(), before) << &edit - edits;
    }
}

using ComponentState = RunningModule;

TEST_F(ComponentState, TravelsAsMessagePackOnlyWithKxsPresets)
{
    GP::MemoryStream stream;
    stream.getMemoryStorage().open(GP::StorageMode::ReadWrite, 256, 1.0f);
    start();
    insert();
    // The read is still tried, because `||` goes on when the write returns false; both have to
    // refuse.
    EXPECT_FALSE(audioClass().writeComponentState(stream) || audioClass().readComponentState(stream));

    product.framework.presetFormat = DB::PresetFormat::KXS;
    // The changed format needs a new module, which `start` builds from `product`.
    start();
    insert();
    renderer->set("Mix", 1.0);
    ASSERT_TRUE(audioClass().writeComponentState(stream));

    insert();
    // Writing left the position behind the data, so reading has to go back to the beginning.
    stream.getStorage()->seek(0, GP::SeekOrigin::Begin);
    ASSERT_TRUE(audioClass().readComponentState(stream));
    EXPECT_EQ(audioClass().getParameterValue(mixSlot), 1.0f);
}

TEST_F(ComponentState, AHostGetsItsProjectBackWithKxsPresets)
{
    product.framework.presetFormat = DB::PresetFormat::KXS;
    start();
    insert();
    // The slots get opposite ends of the range, so a mix-up between them cannot pass unnoticed.
    renderer->set("Mix", 0.0);
    presets().selectSlotB();
    renderer->set("Mix", 1.0);
    const host::State state = instance->saveState();

    insert();
    ASSERT_EQ(instance->loadState(state), AAX_Result::Success);
    EXPECT_EQ(instance->parameter("Mix").GetNormalizedValue(), 1.0);
    EXPECT_TRUE(presets().selectSlotA());
    EXPECT_EQ(audioClass().getParameterValue(mixSlot), 0.0f);
}

} // namespace
} // namespace KV::FXF::APP

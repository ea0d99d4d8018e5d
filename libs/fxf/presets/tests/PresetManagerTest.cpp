/*
 * Runs the behaviour that both preset formats share once for each of them: loading, saving,
 * stepping, deleting, the two slots and project states. The fixture lays out four presets whose
 * feedback value gives away which one is loaded, so a test can compare name, value and modified
 * mark in one step. Tests damage files, permissions or states on purpose and then check that the
 * manager's view and the folder still agree. The last test lets two threads use one manager at the
 * same time.
 */
#include "Files.h"

#include <support/TemporaryHome.h>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <thread>

namespace KV::FXF::DB {
namespace {

using namespace support;
namespace fs = boost::filesystem;

/// The factory presets "f" and "g" and the user presets "u" and "v", told apart by their feedback.
struct Managers : testing::TestWithParam<PresetFormat>, PresetWorld {
    Managers() : PresetWorld(GetParam())
    {
        // The instance keeps the last value, so each test starts with a feedback of 0.4 and no
        // preset loaded.
        const std::pair<Path, float> presets[] = {
            {factoryFile("A/f"), 0.1f}, {factoryFile("A/g"), 0.2f}, {userFile("u"), 0.3f}, {userFile("v"), 0.4f}};
        for (const auto& [file, feedback] : presets) {
            delay.set({{"F7", feedback}});
            delay.save(file);
        }
        // The saves did not go to the database. Starting it again names the factory presets and
        // also finds the user files.
        startDatabase({"A/f", "A/g"});
    }

    static auto shown(const PresetInstance& instance)
    {
        return std::tuple(instance.manager.getCurrentName(), instance.get("F7"), instance.component.isPresetModified());
    }

    PresetInstance delay;
    PresetManager& manager = delay.manager;
};

/// Makes every write past a file's first bytes fail, as on a full disk.
class FullDisk {
public:
    // By default this signal ends the process. Ignored, it lets the write fail with an error
    // instead, so it has to be set before the limit is.
    FullDisk() : handler(std::signal(SIGXFSZ, SIG_IGN))
    {
        getrlimit(RLIMIT_FSIZE, &before);
        // Only the soft limit drops to 100 bytes. The hard limit stays, because a process without
        // privileges could not raise it again.
        const rlimit tight{100, before.rlim_max};
        setrlimit(RLIMIT_FSIZE, &tight);
    }
    ~FullDisk()
    {
        // The limit goes back first. With the old handler in place under the tight limit, a write
        // could end the process.
        setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, handler);
    }

private:
    sighandler_t handler;
    rlimit before{};
};

TEST_P(Managers, ASavedPresetGivesEveryValueBack)
{
    delay.set({{"D11", 1.0f}, {"T16", 0.3f}, {"D13", 0.45f}, {"A61", 0.0f}, {"S31", 1.0f}, {"M5", 0.0f}, {"H4", 0.7f}});
    ASSERT_TRUE(delay.save(userFile("Größe"), true));

    // The second instance starts with other values, so equality later shows that loading has
    // overwritten them.
    PresetInstance other({{"M5", 0.8f}, {"M42", 1.0f}});
    ASSERT_TRUE(other.manager.loadPreset(delay.saved.at(0)));
    EXPECT_EQ(other.values(), delay.values());
    EXPECT_EQ(shown(other), std::tuple("Größe", 0.4f, false));
    // Taking the mark also clears it, so the second call finds nothing.
    EXPECT_TRUE(other.manager.takePresetInfoChanged());
    EXPECT_FALSE(other.manager.takePresetInfoChanged());
    EXPECT_EQ(other.host.mutexRequests, 0);
}

TEST_P(Managers, EveryParameterSurvivesAFileAProjectAndASlot)
{
    for (const float value : {0.0f, 1.0f, 0.7f}) {
        SCOPED_TRACE(value);
        PresetInstance source;
        // A parameter may not keep exactly what it is given, so the values are read back below and
        // those are compared, not the number that was set.
        for (const auto& [id, initial] : source.values())
            source[id].setNormalizedFromHost(value);
        source.set({{"M6", 0.0f}}); // No preset restores the mix lock.
        const auto values = source.values();
        ASSERT_TRUE(source.save(userFile("all")) && database.rescan());

        PresetInstance loaded;
        // "all" sorts ahead of "u" and "v", which makes it entry 0. Later rounds overwrite the
        // same file.
        ASSERT_TRUE(loaded.manager.loadPreset(database.getUserPresets().at(0)));
        EXPECT_EQ(loaded.values(), values);

        PresetInstance restored;
        ASSERT_TRUE(restored.readState(source.writeState()));
        EXPECT_EQ(restored.values(), values);

        restored.manager.selectSlotB();
        ASSERT_TRUE(restored.manager.loadFirstFactoryPreset());
        // Slot B must really differ, or coming back to slot A would prove nothing.
        ASSERT_NE(restored.values(), values);
        ASSERT_TRUE(restored.manager.selectSlotA());
        EXPECT_EQ(restored.values(), values);
    }
}

TEST_P(Managers, StepThroughBothListsWhileTheProgramsFollow)
{
    ASSERT_TRUE(manager.loadFirstFactoryPreset());
    // The two lists form a ring: before the first factory preset comes the last user preset.
    EXPECT_EQ(manager.previousPresetName() + manager.nextPresetName(), "vg");
    EXPECT_EQ(manager.presetName(1), "g");

    ASSERT_TRUE(manager.selectPreviousPreset());
    EXPECT_EQ(shown(delay), std::tuple("v", 0.4f, false));
    // Program numbers count within the list of the current preset, which is now the user's. Only 0
    // has a name here, and the joined text equals "u" just when -1 and 2 both give an empty one.
    EXPECT_EQ(manager.presetName(0) + manager.presetName(-1) + manager.presetName(2), "u");
    EXPECT_FALSE(manager.loadPresetByIndex(2));

    ASSERT_TRUE(manager.selectNextPreset());
    // Stepping on from "v" led back to "f", so the same number 1 now means the factory's "g".
    ASSERT_TRUE(manager.loadPresetByIndex(1));
    EXPECT_EQ(shown(delay), std::tuple("g", 0.2f, false));
}

TEST_P(Managers, AMissingFileRescansAndThrowsAndChangesNothingElse)
{
    ASSERT_TRUE(manager.loadFirstFactoryPreset());
    // The database still lists the file, so the load meets an entry whose file is gone.
    fs::remove(userFile("u"));
    try {
        manager.loadPreset(database.getUserPresets()[0]);
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Preset file missing. Database rescan complete.");
    }
    EXPECT_EQ(namesOf(database.getUserPresets()), Names{"v"});
    EXPECT_EQ(shown(delay), std::tuple("f", 0.1f, false));
    EXPECT_TRUE(delay.save(userFile("w")));
}

TEST_P(Managers, AFailedSaveKeepsTheOldFile)
{
    const Bytes before = contentOf(userFile("u"));
    bool saved = true;
    {
        const FullDisk fullDisk;
        // The result is kept and checked only after the limit is lifted, because a failure report
        // may itself be written to a file.
        saved = delay.save(userFile("u"), true);
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(contentOf(userFile("u")), before);
    // Only "u" and "v" may be left, so a failed save must not leave a partial file behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(userFolder), {}), 2);
}

TEST_P(Managers, DeleteOnlyUserPresets)
{
    EXPECT_FALSE(manager.deleteCurrentPreset());
    ASSERT_TRUE(manager.loadFirstFactoryPreset());
    EXPECT_FALSE(manager.deleteCurrentPreset());

    ASSERT_TRUE(manager.loadPresetFile(userFile("u")));
    EXPECT_TRUE(manager.deleteCurrentPreset());
    EXPECT_FALSE(fs::exists(userFile("u")));
    EXPECT_EQ(namesOf(database.getUserPresets()), Names{"v"});
    // Deleting takes the name away but not the sound: the value stays at 0.3 and counts as
    // modified, as no preset stands behind it any more.
    EXPECT_EQ(shown(delay), std::tuple("", 0.3f, true));
    // With no current preset, program numbers refer to the factory list.
    EXPECT_EQ(manager.presetName(0), "f");
}

TEST_P(Managers, AnEntryStaysUntilItsFileIsGone)
{
    ASSERT_TRUE(manager.loadPresetFile(userFile("u")));
    fs::remove(userFile("u"));
    // A folder with something in it now has the preset's path, which makes removing it fail. The
    // entry must then stay listed.
    putFile(userFile("u") / "in the way", {});
    EXPECT_FALSE(manager.deleteCurrentPreset());
    EXPECT_EQ(namesOf(database.getUserPresets()), (Names{"u", "v"}));

    fs::remove_all(userFile("u"));
    // A path that no longer exists counts as deleted, so the stale entry can go.
    EXPECT_TRUE(manager.deleteCurrentPreset());
}

TEST_P(Managers, AWriteProtectedPresetIsNotDeleted)
{
    ASSERT_TRUE(manager.loadPresetFile(userFile("u")));
    // The system lets a read-only file be removed if its folder is writable, so the refusal has to
    // come from the manager.
    fs::permissions(userFile("u"), fs::owner_read | fs::group_read | fs::others_read);
    EXPECT_FALSE(manager.deleteCurrentPreset());
    EXPECT_TRUE(fs::exists(userFile("u")));
    EXPECT_EQ(namesOf(database.getUserPresets()), (Names{"u", "v"}));
    EXPECT_EQ(manager.getCurrentName(), "u");
}

TEST_P(Managers, AProjectCannotPointDeleteAtAnotherFile)
{
    const Path outside = Path(home().string()) / "precious";
    fs::copy_file(userFile("u"), outside);
    for (const Path& target : {outside, factoryFile("A/f")}) {
        // The hand-made entry claims to be a user preset, although one target lies directly in the
        // home folder and the other is a factory file.
        ASSERT_TRUE(manager.loadPreset({.isFactory = false, .isNone = false, .path = target}));
        PresetInstance victim;
        ASSERT_TRUE(victim.readState(delay.writeState()));
        // The path has to survive the project, or the refusal below would have another cause.
        ASSERT_EQ(victim.manager.getCurrentPreset().path, target);
        EXPECT_FALSE(victim.manager.deleteCurrentPreset());
        EXPECT_TRUE(fs::exists(target));
    }
}

TEST_P(Managers, EachSlotKeepsItsValuesNameAndModifiedMark)
{
    ASSERT_TRUE(manager.loadFirstFactoryPreset());
    // Choosing the slot that is already selected reports false. So does the first move to B, which
    // is empty, but there the slot still changes and the current preset stays as it was.
    EXPECT_FALSE(manager.selectSlotA());
    EXPECT_FALSE(manager.selectSlotB());
    EXPECT_EQ(manager.getSlot(), PresetManager::Slot::B);
    EXPECT_EQ(shown(delay), std::tuple("f", 0.1f, false));

    ASSERT_TRUE(manager.loadPresetFile(userFile("u")));
    delay.set({{"F7", 1.0f}});
    EXPECT_TRUE(manager.selectSlotA());
    EXPECT_EQ(shown(delay), std::tuple("f", 0.1f, false));
    EXPECT_TRUE(manager.selectSlotB());
    EXPECT_EQ(shown(delay), std::tuple("u", 1.0f, true));

    // Slot B is copied over slot A, which held "f". The change to 0.0 then touches B only, so A
    // shows the copied 1.0.
    EXPECT_TRUE(manager.copySlot());
    delay.set({{"F7", 0.0f}});
    EXPECT_TRUE(manager.selectSlotA());
    EXPECT_EQ(shown(delay), std::tuple("u", 1.0f, true));
}

TEST_P(Managers, AProjectRestoresBothSlots)
{
    ASSERT_TRUE(manager.loadFirstFactoryPreset());
    manager.selectSlotB();
    ASSERT_TRUE(manager.loadPresetFile(userFile("v")));
    // M6 is part of this on purpose: a preset leaves the mix lock alone, but a project has to
    // bring it back.
    delay.set({{"M5", 1.0f}, {"M6", 1.0f}, {"H4", 0.0f}});
    delay.component.setViewSize(175);

    PresetInstance restored;
    ASSERT_TRUE(restored.readState(delay.writeState()));
    EXPECT_EQ(restored.values(), delay.values());
    EXPECT_EQ(restored.component.getViewSize(), 175u);
    // Only the KXS state has a place for the selected slot's modified mark.
    EXPECT_EQ(shown(restored), std::tuple("v", 0.4f, format == PresetFormat::KXS));
    EXPECT_TRUE(restored.manager.selectSlotA());
    EXPECT_EQ(shown(restored), std::tuple("f", 0.1f, false));
}

TEST_P(Managers, AProjectWithoutASecondSlotEmptiesTheOldOne)
{
    const Bytes state = delay.writeState();
    // The state was taken while slot B was empty. Filling B afterwards shows that reading the
    // state clears it again and does not merely leave it alone.
    manager.copySlot();
    ASSERT_TRUE(delay.readState(state));
    EXPECT_FALSE(manager.selectSlotB());
}

TEST_P(Managers, ACutProjectIsRefusedAndADamagedOneDoesNoHarm)
{
    ASSERT_TRUE(manager.loadFirstFactoryPreset());
    manager.copySlot();
    const Bytes state = delay.writeState();
    // The last 200 bytes are tried one by one and those before them in steps of 13. With 1000
    // bytes, 793 is followed by 806, and from there each position is tried.
    for (std::size_t at = 0; at < state.size(); at += at + 200 < state.size() ? 13 : 1) {
        // Every prefix is shorter than the state, starting with an empty one, and none of them may
        // be accepted.
        ASSERT_FALSE(delay.readState({state.begin(), state.begin() + at})) << at;
        Bytes damaged = state;
        damaged[at] ^= 0xFF;
        // A damaged state may be accepted or refused, so the result is not checked. What counts is
        // that the manager can afterwards write a state that it reads back itself.
        delay.readState(damaged);
        manager.selectSlotB();
        ASSERT_TRUE(delay.readState(delay.writeState())) << at;
    }
}

using ManagerThreads = Managers;

TEST_P(ManagerThreads, AProjectSavedWhileTheEditorLoadsPresetsHoldsOneWholePreset)
{
    const std::map<std::string, float> feedbackOf{{"f", 0.1f}, {"g", 0.2f}, {"u", 0.3f}, {"v", 0.4f}};
    ASSERT_TRUE(manager.loadFirstFactoryPreset());
    // Both slots are filled first, so that switching between them always meets a preset.
    manager.copySlot();
    std::vector<Bytes> projects(60);
    {
        // Leaving the block asks this thread to stop and waits for it, so the checks further down
        // run with no second thread.
        const std::jthread editor([&](const std::stop_token& stop) {
            for (int round = 0; !stop.stop_requested(); ++round, std::this_thread::yield()) {
                EXPECT_TRUE(manager.selectNextPreset());
                EXPECT_TRUE(feedbackOf.contains(manager.getCurrentName()));
                EXPECT_TRUE(feedbackOf.contains(manager.getCurrentPreset().name));
                round % 2 == 0 ? manager.selectSlotB() : manager.selectSlotA();
            }
        });
        for (Bytes& project : projects) {
            project = delay.writeState();
            EXPECT_TRUE(delay.readState(project));
        }
    }
    for (const Bytes& project : projects) {
        ASSERT_TRUE(delay.readState(project));
        // A state that mixed one preset's name with another's values would fail here, for example
        // "g" with 0.1.
        EXPECT_EQ(delay.get("F7"), feedbackOf.at(manager.getCurrentName()));
    }
}

const auto bothFormats = testing::Values(PresetFormat::KVS, PresetFormat::KXS);
const auto formatName = [](const auto& each) { return each.param == PresetFormat::KVS ? "KVS" : "KXS"; };
INSTANTIATE_TEST_SUITE_P(BothFormats, Managers, bothFormats, formatName);
// A suite is registered by the name used in its tests, so the alias needs an instantiation of its
// own although the fixture is the same class.
INSTANTIATE_TEST_SUITE_P(BothFormats, ManagerThreads, bothFormats, formatName);

} // namespace
} // namespace KV::FXF::DB

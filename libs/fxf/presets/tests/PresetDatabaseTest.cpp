/*
 * Checks which files the preset database lists, in what order, and how the lists follow saves,
 * renames and removals. An authoring instance writes real files into the user and factory folders,
 * and a rescan or a new start then makes the database find them. Saves that ask to be added to the
 * database reach the list without a scan. Where a test needs a file that no instance would write,
 * it edits the repository inside or places raw bytes.
 */
#include "Files.h"

#include <kv-sound/ItemIterator.h>
#include <kv-sound/Repository.h>

#include <gtest/gtest.h>

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>

#include <thread>

namespace KV::FXF::DB {
namespace {

using namespace support;
namespace fs = boost::filesystem;

/// Runs on a thread for which file permissions hold even if the tests run as root.
template <typename Work>
void withoutPrivileges(Work work)
{
    // Linux keeps capabilities per thread, and the raw call with process id 0 changes the calling
    // thread only. The rest of the test thus keeps its rights, and the reduced ones end with this
    // thread. If the call fails, the assertion leaves the lambda and the work does not run.
    std::jthread([&] {
        __user_cap_header_struct thisThread{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct none[_LINUX_CAPABILITY_U32S_3] = {};
        ASSERT_EQ(syscall(SYS_capset, &thisThread, none), 0);
        work();
    }).join();
}

struct Database : testing::Test, PresetWorld {
    Names userNames() const { return namesOf(database.getUserPresets()); }

    void saveUserPresets(const Names& names)
    {
        // These files are not added to the database, so a test has to rescan before it sees them.
        // A failed assertion leaves this helper only, not the test that called it.
        for (const std::string& name : names)
            ASSERT_TRUE(author.save(userFile(name)));
    }

    /// Reads a file, lets `change` work on its first preset, and writes it back.
    template <typename Change>
    static void edit(const Path& file, Change change)
    {
        SOUND::Repository repository;
        ASSERT_TRUE(repository.read(file).isOk());
        change(repository, SOUND::ItemIterator<SOUND::HPreset>(repository.getRoot()).current());
        ASSERT_TRUE(repository.write(file).isOk());
    }

    PresetInstance author;
};

TEST_F(Database, ListsTheInstalledFactoryPresetsInTheOrderOfTheirNames)
{
    for (const char* name : {"B/Two", "A/One", "A/Unlisted"})
        ASSERT_TRUE(author.save(factoryFile(name)));
    // The list decides both content and order: "A/Missing" has no file and drops out, "A/Unlisted"
    // has one but is not named, and a name may carry its extension.
    ASSERT_TRUE(startDatabase({"B/Two", "A/Missing", "A/One.kvfx"}));
    EXPECT_EQ(namesOf(database.getFactoryPresets()), (Names{"Two", "One"}));
    EXPECT_TRUE(database.getFactoryPresets()[1].isFactory);
    EXPECT_FALSE(factoryPresetsWithoutFolder);

    ASSERT_TRUE(startDatabase({"Loose"}));
    // The mark is raised by a name without a folder, even though no such file exists. Reading it
    // with exchange also clears it, so it does not leak into a later test.
    EXPECT_TRUE(factoryPresetsWithoutFolder.exchange(false));
}

TEST_F(Database, OrdersUserPresetsSubFoldersFirstAndThenByUtf16)
{
    // In UTF-8 the guitar would come after the full-width A.
    saveUserPresets({"b", "\uFF21", "\U0001F3B8", "z/a", "z/B", "Tessaro ZR/like the root"});
    database.rescan();
    // Folder "z" comes first, with "B" before "a" by code unit. The preset in the folder named
    // like the product follows, ahead of those in the root. The guitar's first UTF-16 unit is
    // 0xD83C, which is below 0xFF21.
    EXPECT_EQ(userNames(), (Names{"B", "a", "like the root", "b", "\U0001F3B8", "\uFF21"}));
    EXPECT_TRUE(std::ranges::is_sorted(database.getUserPresets(), presetOrder));
    // The name is taken although its preset lies in a sub folder, and the comparison respects
    // case.
    EXPECT_FALSE(isPresetNameAvailable("a", database.getUserPresets()));
    EXPECT_TRUE(isPresetNameAvailable("A", database.getUserPresets()));
}

TEST_F(Database, TheScanPassesOverWhateverIsNoPresetOfOurs)
{
    saveUserPresets({"good", "foreign", "closed/hidden"});
    const Bytes preset = contentOf(userFile("good"));
    // The preset is whole, but its authoring application is 31, while the database was started
    // with 30.
    edit(userFile("foreign"), [](auto& repository, auto item) { repository.setAuthoringApp(item, 31, {}); });
    // All five hold a good preset, so only the names can rule them out: an extension in capitals,
    // the other format's extension, no extension at all, and bytes that are not UTF-8 in a file or
    // a folder name.
    for (const char* name : {"x.KVFX", "x.kxsfx", "kvfx", "bad\xFF.kvfx", "bad\xFF/x.kvfx"})
        putFile(userFolder / name, preset);
    putFile(userFile("cut"), {preset.begin(), preset.end() - 9});
    fs::create_directory_symlink(userFolder, userFolder / "loop");
    fs::create_symlink("nowhere", userFile("dangling"));
    // Opening a pipe for reading waits for a writer, so a scan that tried it would hang.
    ASSERT_EQ(mkfifo(userFile("pipe").c_str(), 0600), 0);
    fs::permissions(userFolder / "closed", fs::no_perms);

    withoutPrivileges([&] { EXPECT_TRUE(database.rescan()); });
    EXPECT_EQ(userNames(), Names{"good"});
    // The owner needs the rights back, or nobody without privileges could empty the folder
    // afterwards.
    fs::permissions(userFolder / "closed", fs::owner_all);
}

TEST_F(Database, ARenamedUserFileIsRewrittenButAFactoryFileNever)
{
    saveUserPresets({"old"});
    const Bytes original = contentOf(userFile("old"));
    fs::rename(userFile("old"), userFile("new"));
    // The same bytes, with "old" inside, now lie in both folders under new names. Both lists show
    // the file name, but only the user's copy may be changed to match.
    putFile(factoryFile("A/shipped"), original);
    startDatabase({"A/shipped"});

    EXPECT_EQ(userNames(), Names{"new"});
    EXPECT_EQ(namesOf(database.getFactoryPresets()), Names{"shipped"});
    EXPECT_EQ(contentOf(factoryFile("A/shipped")), original);
    edit(userFile("new"), [](auto& repository, auto item) { EXPECT_EQ(repository.getSoundInfo(item)->name, "new"); });
    EXPECT_TRUE(author.manager.loadPresetFile(userFile("new")));
}

TEST_F(Database, BothListsFormOneRing)
{
    Preset result;
    EXPECT_FALSE(database.findNextPreset({}, result));
    EXPECT_FALSE(database.findPreviousPreset({}, result));

    const auto walk = [&](auto step) {
        std::string names;
        // The names have one letter each, so the length counts the steps and the walk ends after
        // five. It starts from a default entry, which stands for no current preset.
        for (Preset current; names.size() < 5 && (database.*step)(current, result); current = result)
            names += result.name;
        return names;
    };
    saveUserPresets({"u", "v"});
    database.rescan();
    EXPECT_EQ(walk(&PresetDatabase::findNextPreset), "uvuvu");

    ASSERT_TRUE(author.save(factoryFile("A/f")) && author.save(factoryFile("A/g")));
    startDatabase({"A/f", "A/g"});
    EXPECT_EQ(walk(&PresetDatabase::findNextPreset), "fguvf");
    // Backwards from no preset, the ring starts at its last entry, "v", and passes from "u" to the
    // factory's "g".
    EXPECT_EQ(walk(&PresetDatabase::findPreviousPreset), "vugfv");
}

TEST_F(Database, SavingAddsOrReplacesAndRemovingRenumbers)
{
    for (const char* name : {"c", "a", "b", "b"})
        ASSERT_TRUE(author.save(userFile(name), true));
    EXPECT_EQ(userNames(), (Names{"a", "b", "c"}));
    // PresetInstance empties its list before each save, so only the second "b" is left in it, and
    // that has replaced the first in the database.
    EXPECT_EQ(author.saved, PresetList{database.getUserPresets()[1]});

    PresetInstance other;
    ASSERT_TRUE(other.save(userFile("b"), true));
    EXPECT_EQ(userNames(), (Names{"a", "b", "c"}));
    // The other instance wrote the same path with an identifier of its own. The entry is replaced
    // because the file is the same, not because the identifier is.
    EXPECT_NE(database.getUserPresets()[1].uuid, author.saved[0].uuid);

    database.removePreset(database.getUserPresets()[1]);
    EXPECT_EQ(userNames(), (Names{"a", "c"}));
}

TEST_F(Database, AFileWithTwoPresetsGivesTwoEntriesThatGoTogether)
{
    saveUserPresets({"pair"});
    edit(userFile("pair"), [](auto& repository, auto) { repository.createPreset(repository.getRoot()); });
    database.rescan();
    ASSERT_EQ(userNames(), (Names{"pair", "pair"}));

    ASSERT_TRUE(author.manager.loadPresetByIndex(1));
    // Both entries share name and path, so the comparison has to tell them apart by the rest of
    // the entry.
    EXPECT_EQ(author.manager.getCurrentPreset(), database.getUserPresets()[1]);
    EXPECT_TRUE(author.manager.deleteCurrentPreset());
    // Deleting works on the file, and both entries lived in it.
    EXPECT_EQ(userNames(), Names{});
}

} // namespace
} // namespace KV::FXF::DB

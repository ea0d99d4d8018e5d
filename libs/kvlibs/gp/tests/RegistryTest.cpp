/*
 * Checks registry access at three levels: single keys, the settings store built on them, and the
 * feature switches. The tests write hive files as text under the temporary home, open keys or
 * stores on them, and compare the values read or the hive text left behind. Writing through the
 * elevated writer needs COM on the calling thread, so those tests hold a ComScope or call
 * initialize() first. Settings and FeatureSwitches keep their state in static functions rather
 * than in an object, so the order of their calls matters.
 */
#include <gp/ATLRegistryImpl.h>
#include <gp/FeatureSwitches.h>
#include <gp/Init_GP.h>
#include <gp/RegistryKey.h>
#include <gp/Settings.h>
#include <gp/SystemInfo.h>

#include <gmock/gmock.h>
#include <support/TemporaryHome.h>
#include <support/TextFile.h>

#include <unistd.h>

#include <thread>

namespace fs = std::filesystem;
using namespace KV::GP;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using Key = RegistryKey;
using Kind = Key::ValueInfo::Kind;
using Scope = Settings::Scope;

namespace {

fs::path hive(const char* name)
{
    return support::home() / "registry" / name;
}

/// Gives the product "P" these lines in the user's key, and in the machine's two views.
void givenValues(const std::string& user, const std::string& machine = "", const std::string& machine32 = "")
{
    // With empty text the header is still written, so the key exists but holds no values.
    support::writeTextFile(hive("user.reg"), "[HKEY_CURRENT_USER\\Software\\Korvo\\P]\n" + user);
    // Callers leave out the newline after their last value, so the second header brings its own.
    // The Wow6432Node section is the 32-bit view.
    support::writeTextFile(hive("machine.reg"), "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Korvo\\P]\n" + machine +
                                                    "\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Wow6432Node\\Korvo\\P]\n" +
                                                    machine32);
}

// A failed read becomes nullopt and so differs from a stored 0. Used as a condition, the result
// tells whether the value could be read, not whether it is nonzero.
std::optional<int> intIn(const Key& key, const char* name)
{
    std::int32_t value = 0;
    return key.readInt(name, value) ? std::optional(value) : std::nullopt;
}

std::optional<std::string> textIn(const Key& key, const char* name)
{
    std::string value;
    return key.readString(name, value) ? std::optional(value) : std::nullopt;
}

// Pairs one start of COM with one stop on the same thread. Declared before a key or store, it
// outlives that object.
struct ComScope {
    ComScope() { CoInitialize(nullptr); }
    ~ComScope() { CoUninitialize(); }
};

/// Makes the machine's hive read-only, even for tests that run as root.
class WithoutMachineRights {
public:
    // Needs the hive file to exist, so givenValues() must run first. The order inside matters too:
    // the home is opened to everyone and the hive made read-only while the process still owns
    // them, and only then are root's rights dropped, because root ignores permission bits. Any
    // other user keeps its own id.
    WithoutMachineRights()
    {
        constexpr uid_t nobody = 65534;
        fs::permissions(support::home(), fs::perms::all);
        fs::permissions(hive("machine.reg"), fs::perms{0444});
        EXPECT_TRUE(user != 0 || seteuid(nobody) == 0);
    }

    ~WithoutMachineRights() { EXPECT_EQ(seteuid(user), 0); }

private:
    // Initialised before the constructor's body runs, so it holds the id from before the switch,
    // which the destructor restores.
    uid_t user = geteuid();
};

TEST(RegistryKey, OnlyCreatingOpensAMissingKeyAndOnlyWritingChangesIt)
{
    Key key;
    EXPECT_FALSE(openMakerRegistryKey(key, "EffectFramework", Key::openUserForReading));
    EXPECT_FALSE(key.isOpen() || key.writeInt("n", 1) || intIn(key, "n"));

    ASSERT_TRUE(openMakerRegistryKey(key, "EffectFramework", Key::openUserForWriting));
    EXPECT_TRUE(key.writeInt("n", -5) && key.writeString("Näme", "Zoë 🎛"));

    // The full path reaches the key that openMakerRegistryKey() created, which shows where it puts
    // the maker's keys. The same object now holds only the right to read, so the write of "n" is
    // refused and -5 stays.
    ASSERT_TRUE(key.open("Software\\Korvo\\EffectFramework", Key::openUserForReading));
    EXPECT_FALSE(key.writeBool("n", false));
    EXPECT_EQ(intIn(key, "n"), -5);
    EXPECT_EQ(textIn(key, "Näme"), "Zoë 🎛");
    // A value of the other type counts as unreadable: text is not parsed as a number, nor a number
    // printed as text.
    EXPECT_FALSE(intIn(key, "Näme") || textIn(key, "n"));
}

TEST(RegistryKey, AStringEndsAtItsTerminatorOrWithItsValue)
{
    // The bytes are UTF-16, low byte first. "bare" has no terminator and an odd last byte 63,
    // which is dropped, leaving "ab". "list" stops at its first terminator, before "b". "none" has
    // no bytes at all, yet reads successfully as empty text.
    givenValues(R"("bare"=hex(1):61,00,62,00,63
                   "list"=hex(7):61,00,00,00,62,00,00,00,00,00
                   "none"=hex(2):)");
    Key key;
    openMakerRegistryKey(key, "P", Key::openUserForReading);
    EXPECT_EQ(textIn(key, "bare"), "ab");
    EXPECT_EQ(textIn(key, "list"), "a");
    EXPECT_EQ(textIn(key, "none"), "");
}

TEST(RegistryKey, TheMergedViewPrefersTheUsersValueAndListsAll)
{
    givenValues("\"n\"=dword:1\n\"blob\"=hex:00",
                "\"n\"=dword:2\n\"" + std::string(255, 'x') + "\"=\"\"\n\"late\"=\"\"", "\"t\"=\"old\"");
    Key key;
    ASSERT_TRUE(openMakerRegistryKey(key, "P", Key::openRead | Key::openMerged));
    EXPECT_EQ(intIn(key, "n"), 1);
    // "t" exists only in the 32-bit view, so the lookup goes on past the user's key and the
    // machine's main view.
    EXPECT_EQ(textIn(key, "t"), "old");
    std::vector<Key::ValueInfo> values;
    EXPECT_TRUE(key.readValueNames(values));
    // "n" appears once for each place that has it, although reading gives only the user's. The
    // list has neither the binary "blob", nor the name of 255 letters, nor "late", which follows
    // that name.
    EXPECT_THAT(values, ElementsAre(Key::ValueInfo{"n", Kind::Integer, Key::Location::CurrentUser},
                                    Key::ValueInfo{"n", Kind::Integer, Key::Location::LocalMachine},
                                    Key::ValueInfo{"t", Kind::String, Key::Location::LocalMachine32}));

    ASSERT_TRUE(openMakerRegistryKey(key, "P", Key::openRead | Key::openMerged | Key::openSkipCurrentUser));
    EXPECT_EQ(intIn(key, "n"), 2);
}

TEST(RegistryKey, AnElevatedKeyGoesThroughTheWriterAsSoonAsComRuns)
{
    Key key;
    EXPECT_FALSE(key.open("software\\P", Key::openLocalMachine | Key::openElevated | Key::openView32));
    EXPECT_FALSE(key.writeInt("n", 7));

    const ComScope com;
    // No second open() is needed: the key remembers its path and flags from the failed attempt and
    // reaches the writer once COM runs.
    EXPECT_TRUE(key.writeInt("n", 7) && key.writeString("t", "é"));
    EXPECT_EQ(intIn(key, "n"), 7);
    EXPECT_EQ(textIn(key, "t"), "é");
    EXPECT_EQ(textIn(key, "missing"), std::nullopt);
    std::vector<Key::ValueInfo> values;
    EXPECT_TRUE(key.readValueNames(values));
    // openView32 turns software\P into Software\Wow6432Node\P in the hive.
    EXPECT_THAT(support::readTextFile(hive("machine.reg")), HasSubstr("\\Software\\Wow6432Node\\P]\n\"n\"=dword:"));
}

TEST(RegistryKey, AnElevatedProcessNeedsNoWriter)
{
    // Also starts COM on this thread, without which the writer could not be reached.
    ASSERT_TRUE(initialize("P"));
    // Windows before version 6 has no elevation to ask for, so a process there counts as elevated.
    const bool elevated = geteuid() == 0 || SystemInfo::getOSVersion().major < 6;
    // Only the writer accepts a key that does not exist yet.
    EXPECT_EQ(Key().open("Software\\Missing", Key::openLocalMachine | Key::openElevated), !elevated);
    terminate();
}

TEST(RegistryKeyThreads, ElevatedKeysOfSeveralThreadsKeepApart)
{
    const auto work = [](int number) {
        // COM is started for each thread separately, and before the key, so that the key is
        // destroyed while COM still runs.
        const ComScope com;
        Key key;
        EXPECT_TRUE(openMakerRegistryKey(key, std::to_string(number), Key::openLocalMachine | Key::openElevated));
        EXPECT_TRUE(key.writeInt("n", number));
        EXPECT_EQ(intIn(key, "n"), number);
    };
    // The jthreads join when the array is destroyed, so the checks are finished before the test
    // returns.
    const std::jthread threads[] = {std::jthread(work, 1), std::jthread(work, 2), std::jthread(work, 3)};
}

TEST(Settings, AScopeNamesTheKeysThatAreSearched)
{
    givenValues("\"Locale\"=\"user\"\n\"UserName\"=dword:1", "\"Locale\"=\"machine\"", "\"UserName\"=\"old\"");
    Settings::initialize("P");
    // "UserName" is a number in the user's key, so it does not count as text: Scope::User falls
    // back to the default, while Scope::Both goes on to "old" in the 32-bit view. Scope{3} finds
    // nothing even for "Locale", which both hives hold.
    const std::tuple<const char*, Scope, std::string> cases[] = {
        {"Locale", Scope::Both, "user"},  {"Locale", Scope::Machine, "machine"},
        {"Locale", Scope{3}, "default"},  {"UserName", Scope::User, "default"},
        {"UserName", Scope::Both, "old"}, {"Missing", Scope::Both, "default"},
    };
    std::string text;
    for (const auto& [name, scope, expected] : cases) {
        EXPECT_EQ(Settings::readString(name, "default", text, scope), expected != "default");
        EXPECT_EQ(text, expected);
    }
    Settings::terminate();
    EXPECT_FALSE(Settings::readString("Locale", "", text, Scope::Both));
}

TEST(SettingsStore, ANumberIsAnyValueOfUpToFourBytes)
{
    givenValues("\"short\"=hex:34,12\n\"long\"=hex:01,02,03,04,05");
    DETAIL::ATLRegistryImpl store;
    store.open("P");
    std::int32_t number = -1;
    // Two bytes 34,12 are read low byte first and filled up with zeros to 0x1234. Five bytes do
    // not fit, so the read fails and hands out the default 9.
    EXPECT_TRUE(store.readInt("short", 9, number, Scope::User));
    EXPECT_EQ(number, 0x1234);
    EXPECT_FALSE(store.readInt("long", 9, number, Scope::User));
    EXPECT_EQ(number, 9);

    float gain = 0;
    // Reading back from the machine alone shows that Scope::Both writes there as well. The value
    // -0.75 is exact in binary, so it can be compared with ==.
    EXPECT_TRUE(store.writeFloat("gain", -0.75f, Scope::Both) && store.readFloat("gain", 0, gain, Scope::Machine));
    EXPECT_EQ(gain, -0.75f);
}

TEST(SettingsStore, AReadOnlyMachineKeyIsWrittenThroughTheElevatedWriter)
{
    const ComScope com;
    givenValues("");
    DETAIL::ATLRegistryImpl store;
    // Told before open(), the store asks for elevation even in a process that could write the hive
    // itself.
    store.setMachineReadOnly();
    store.open("P");
    EXPECT_TRUE(store.needsElevation());
    EXPECT_FALSE(store.writeInt("n", 1, Scope::Machine));
    EXPECT_TRUE(store.writeInt("n", 2, Scope::Both));
    // From here on elevated writes go to the 32-bit view, so "t" lands under Wow6432Node while "n"
    // stays in the main one.
    EXPECT_TRUE(store.selectElevatedBase(true) && store.writeString("t", "old", Scope::Both));
    const std::string text = support::readTextFile(hive("machine.reg"));
    EXPECT_THAT(text, HasSubstr("SOFTWARE\\Korvo\\P]\n\"n\"=dword:00000002"));
    EXPECT_THAT(text, HasSubstr("Wow6432Node\\Korvo\\P]\n\"t\"=\"old\""));
}

TEST(SettingsStore, WithoutRightsTheMachinesValuesAreReadButNeverWritten)
{
    const ComScope com;
    givenValues("", "\"n\"=dword:5");
    // Comes after the hive is written and before the store opens it, so that open() already meets
    // the read-only file.
    const WithoutMachineRights unprivileged;
    DETAIL::ATLRegistryImpl store;
    store.open("P");
    EXPECT_TRUE(store.needsElevation());
    EXPECT_FALSE(store.writeInt("n", 1, Scope::Machine) || store.writeInt("n", 1, Scope::Both));
    EXPECT_FALSE(store.deleteValue("n", Scope::Machine));
    std::int32_t number = 0;
    store.readInt("n", 0, number, Scope::Machine);
    EXPECT_EQ(number, 5);
}

TEST(SettingsStore, DeletingAKeyTakesItsWholeTreeAndNothingElse)
{
    const std::string below = "\n[HKEY_CURRENT_USER\\Software\\Korvo\\P\\";
    // "Tree" has no header of its own and exists only through the keys below it. "Trees" begins
    // with the same letters but is a sibling, so it must survive.
    givenValues("\"gone\"=dword:1" + below + "Tree\\A\\B]\n\"n\"=dword:1" + below + "Tree\\C]" + below + "Trees]");
    DETAIL::ATLRegistryImpl store;
    store.open("P");
    EXPECT_TRUE(store.deleteKey("Tree", Scope::User) && store.deleteValue("gone", Scope::User));
    EXPECT_FALSE(store.deleteKey("Tree", Scope::User));
    const std::string text = support::readTextFile(hive("user.reg"));
    EXPECT_THAT(text, HasSubstr("Trees]"));
    EXPECT_THAT(text, Not(HasSubstr("dword")));
}

TEST(FeatureSwitches, AreReadOnceFromNumbersOfExactlyTheirName)
{
    givenValues("\"on\"=dword:20\n\"zero\"=dword:0\n\"text\"=\"1\"\n\"CASE\"=dword:1");
    // Index 1024 is refused and the whole list with it: switch 0 stays off although "on" is
    // nonzero. The refused call does not count as the one load, so the next one still takes
    // effect.
    FeatureSwitches::load("P", {{0, "on"}, {1024, "zero"}});
    EXPECT_FALSE(FeatureSwitches::isOn(0));

    FeatureSwitches::load("P", {{0, "zero"}, {1, "on"}, {2, "text"}, {3, "case"}, {5, "missing"}});
    // Comes too late to change anything; if it were applied, switch 0 would be on.
    FeatureSwitches::load("P", {{0, "on"}});
    for (int index = -1; index < 7; ++index)
        EXPECT_EQ(FeatureSwitches::isOn(index), index == 1) << index;
}

} // namespace

/*
 * Checks the registry both through its calls and through the text file that holds the current
 * user's keys. `store` and `load` open and close a key of their own for every value, while other
 * tests write the file by hand to see how foreign or damaged text is read. The last two tests have
 * processes and threads write to one key at once, using `writeValues` and `expectAllValues`.
 */
#include <windows/Registry.h>

#include <gmock/gmock.h>
#include <support/TemporaryHome.h>
#include <support/TextFile.h>

#include <sys/wait.h>

#include <thread>

namespace fs = std::filesystem;
using support::readTextFile;
using support::writeTextFile;
using testing::HasSubstr;

namespace {

struct Value {
    DWORD type = 0;
    std::vector<BYTE> data;

    bool operator==(const Value&) const = default;
};

Value number(BYTE low)
{
    // A REG_DWORD is stored with its lowest byte first: 42 is 2A 00 00 00.
    return {REG_DWORD, {low, 0, 0, 0}};
}

Value text(const WideString& content)
{
    const auto* bytes = reinterpret_cast<const BYTE*>(content.c_str());
    // The terminator belongs to the data, so even empty text takes two bytes.
    return {REG_SZ, {bytes, bytes + (content.size() + 1) * sizeof(WCHAR)}};
}

LSTATUS store(LPCSTR path, LPCWSTR name, const Value& value, HKEY root = HKEY_CURRENT_USER, REGSAM view = 0)
{
    HKEY key = nullptr;
    LSTATUS status = RegCreateKeyExA(root, path, 0, nullptr, 0, KEY_WRITE | view, nullptr, &key, nullptr);
    if (status == ERROR_SUCCESS)
        status = RegSetValueExW(key, name, 0, value.type, value.data.data(), value.data.size());
    // The result of closing is dropped, so that the caller learns how the creation or the writing
    // went.
    RegCloseKey(key);
    return status;
}

std::optional<Value> load(LPCSTR path, LPCWSTR name, HKEY root = HKEY_CURRENT_USER, REGSAM view = 0)
{
    HKEY key = nullptr;
    RegOpenKeyExA(root, path, 0, KEY_READ | view, &key);
    // Large enough for the values used here; a value of more than 256 bytes would come back as
    // `nullopt`.
    Value value{0, std::vector<BYTE>(256)};
    DWORD size = value.data.size();
    const LSTATUS status = RegQueryValueExW(key, name, nullptr, &value.type, value.data.data(), &size);
    RegCloseKey(key);
    value.data.resize(size);
    return status == ERROR_SUCCESS ? std::optional(value) : std::nullopt;
}

fs::path userHive()
{
    return support::home() / "registry/user.reg";
}

constexpr BYTE writers = 4;
constexpr BYTE valuesEach = 8;

WideString nameOf(BYTE writer, BYTE value)
{
    // Writer 2 and value 5 give "c5", so no two writers share a name.
    return {static_cast<WCHAR>(u'a' + writer), static_cast<WCHAR>(u'0' + value)};
}

void writeValues(BYTE writer)
{
    for (BYTE i = 0; i < valuesEach; ++i)
        store("Shared", nameOf(writer, i).c_str(), number(i));
}

void expectAllValues()
{
    // Splits one counter into both parts: 21 is writer 2 and value 5. The plus sign prints the
    // byte as a number instead of a character.
    for (BYTE i = 0; i < writers * valuesEach; ++i)
        EXPECT_EQ(load("Shared", nameOf(i / valuesEach, i % valuesEach).c_str()), number(i % valuesEach)) << +i;
}

TEST(Registry, TheFileReadsLikeAnExportAndNamesKeepTheirFirstCase)
{
    store(R"(Software\Korvo\Tessaro ZR)", u"Größe", number(1));
    // Finds the key and value just written despite the other case, and replaces 1 by 42, which is
    // 2a in the file, under the names as first spelled.
    store(R"(SOFTWARE\korvo\TESSARO ZR)", u"GRÖßE", number(42));
    store(R"(software\korvo\tessaro zr)", u"Path", text(uR"(C:\"x")"));
    EXPECT_EQ(readTextFile(userHive()), R"(Windows Registry Editor Version 5.00

[HKEY_CURRENT_USER\Software\Korvo\Tessaro ZR]
"Größe"=dword:0000002a
"Path"="C:\\\"x\""
)");
}

TEST(Registry, EveryValueComesBackByteForByte)
{
    const std::pair<LPCWSTR, Value> cases[] = {
        {u"", text(u"")},
        {u"a\"=\\\n[b]", text(u"\"\r\n[HKEY_CURRENT_USER\\Injected]\n🎛,\\")},
        {u"lone surrogate", text({u'a', 0xD800})},
        {u"inner terminator", text({u'a', 0, u'b'})},
        {u"unterminated", {REG_SZ, {'a', 0, 'b'}}},
        {u"short number", {REG_DWORD, {1, 2}}},
        {u"wide number", {REG_QWORD, {1, 2, 3, 4, 5, 6, 7, 0xFF}}},
        {u"nothing", {REG_BINARY, {}}},
    };
    // All values are written before any is read, so one that spoils the file for its neighbours is
    // noticed. The second case tries that with quotes, line breaks and a key header inside its
    // text.
    for (const auto& [name, value] : cases)
        ASSERT_EQ(store("Key", name, value), ERROR_SUCCESS);
    for (const auto& [name, value] : cases)
        EXPECT_EQ(load("Key", name), value);
    // A copy set aside would mean that the registry took its own output for damaged. The `+=`
    // extends the file name without adding a separator.
    EXPECT_FALSE(fs::exists(userHive() += ".damaged-1"));
}

TEST(Registry, AHandEditedFileCounts)
{
    // Differs from the registry's own output in the byte order mark, comment, line ends, case,
    // spacing, a short number and data continued on a second line.
    writeTextFile(userHive(), "\xEF\xBB\xBF; mine\r\n[hkey_current_user\\A\\B]\r\n  \"n\" = dword:2A\r\n"
                              "\"b\"=hex:01,\\\r\n  ff\r\n");
    EXPECT_EQ(load(R"(a\b)", u"n"), number(42));
    EXPECT_EQ(load(R"(a\b)", u"b"), (Value{REG_BINARY, {1, 0xFF}}));
    HKEY parent = nullptr;
    // "A" has no header of its own in the file; it exists because "A\B" does.
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "A", 0, KEY_READ, &parent), ERROR_SUCCESS);
    RegCloseKey(parent);
}

TEST(Registry, ADamagedFileKeepsItsSoundLinesAndIsSetAsideBeforeAWrite)
{
    const std::string flaws[] = {
        "\"cut\"=\"off",      "\"n\"=dword:123456789",
        "\"b\"=hex(:,,",      "[HKEY_CURRENT_USER\\Other\n\"kept\"=dword:9",
        "\"t\"=\"\xFF\"",     "\"e\"=\"\\",
        std::string(9, '\0'),
    };
    int copies = 0;
    // Each flaw follows a sound value that must survive. The cut header is followed by another
    // "kept": were that line counted to the key before it, 9 would replace 7.
    for (const std::string& flaw : flaws) {
        SCOPED_TRACE(flaw);
        const std::string damaged = "[HKEY_CURRENT_USER\\Key]\n\"kept\"=dword:00000007\n" + flaw;
        writeTextFile(userHive(), damaged);
        EXPECT_EQ(store("Key", u"new", number(1)), ERROR_SUCCESS);
        EXPECT_EQ(load("Key", u"kept"), number(7));
        // The copies are numbered on from those already there, so the third flaw is found in
        // ".damaged-3", byte for byte.
        EXPECT_EQ(readTextFile(userHive() += ".damaged-" + std::to_string(++copies)), damaged);
    }
}

TEST(Registry, AFileThatCannotBeReadIsNotReplaced)
{
    writeTextFile(userHive(), "");
    // Grows the empty file to 20 MiB, too large to be read. Writing must then fail, because a new
    // file made without the old contents would lose them.
    fs::resize_file(userHive(), 20 << 20);
    EXPECT_NE(store("Key", u"n", number(1)), ERROR_SUCCESS);
    EXPECT_EQ(fs::file_size(userHive()), 20U << 20);
}

TEST(Registry, AFileLargerThanSettingsCanBeIsRefusedAndKept)
{
    // As many keys as fit, each read at every call: what takes 64 KiB is read in a moment, and a file any larger is
    // left alone rather than read for minutes.
    constexpr std::size_t largest = 64 << 10;
    std::string hive = "[HKEY_CURRENT_USER\\Key]\n\"kept\"=dword:00000007\n";
    for (int key = 0;; ++key) {
        const std::string line = "[HKEY_CURRENT_USER\\Filler\\" + std::to_string(key) + "]\n";
        if (hive.size() + line.size() > largest)
            break;
        hive += line;
    }
    // The loop stops before the line that would pass 64 KiB; empty lines fill the rest, so the
    // file has exactly the largest size.
    hive.resize(largest, '\n');
    writeTextFile(userHive(), hive);
    EXPECT_EQ(load("Key", u"kept"), number(7));

    // One byte more turns reading and writing away, and leaves the file as it was.
    writeTextFile(userHive(), hive + '\n');
    EXPECT_EQ(load("Key", u"kept"), std::nullopt);
    EXPECT_NE(store("Key", u"n", number(1)), ERROR_SUCCESS);
    EXPECT_EQ(readTextFile(userHive()), hive + '\n');
}

TEST(Registry, KeyNamesNeitherBecomePathsNorBreakTheirLine)
{
    EXPECT_EQ(store("../../x]", u"n", number(1)), ERROR_SUCCESS);
    EXPECT_EQ(load("../../x]", u"n"), number(1));
    // The name itself ends in a bracket, so only the last bracket of the line closes the header.
    EXPECT_THAT(readTextFile(userHive()), HasSubstr(R"([HKEY_CURRENT_USER\../../x]])"));
    // A line break in a name would begin a header of its own in the file, so such a name is
    // refused.
    EXPECT_EQ(store("a]\n[HKEY_CURRENT_USER\\b", u"n", number(1)), ERROR_INVALID_PARAMETER);
}

TEST(Registry, OnlyTheMachinesSoftwareHasASecondView)
{
    store(R"(Software\P)", u"n", number(32), HKEY_LOCAL_MACHINE, KEY_WOW64_32KEY);
    store(R"(Software\P)", u"n", number(1), HKEY_CURRENT_USER, KEY_WOW64_32KEY);
    EXPECT_EQ(load(R"(Software\P)", u"n", HKEY_LOCAL_MACHINE, KEY_WOW64_64KEY), std::nullopt);
    // What the 32-bit view writes below the machine's Software lands under Wow6432Node, where the
    // 64-bit view can reach it. The user's Software is the same in both views.
    EXPECT_EQ(load(R"(Software\Wow6432Node\P)", u"n", HKEY_LOCAL_MACHINE, KEY_WOW64_64KEY), number(32));
    EXPECT_EQ(load(R"(Software\P)", u"n", HKEY_CURRENT_USER, KEY_WOW64_64KEY), number(1));
}

TEST(Registry, AHandleKeepsToItsRightsAndNoticesThatItsKeyIsGone)
{
    store(R"(A\B)", u"n", number(1));
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, R"(A\B)", 0, KEY_READ, &key), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteValueA(key, "n"), ERROR_ACCESS_DENIED);
    // Refused because "A" still has the subkey "B".
    EXPECT_EQ(RegDeleteKeyA(HKEY_CURRENT_USER, "A"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegDeleteKeyA(HKEY_CURRENT_USER, R"(A\B)"), ERROR_SUCCESS);
    // The open handle outlives its key: queries report the deletion, and it can still be closed,
    // once.
    EXPECT_EQ(RegQueryValueExW(key, u"n", nullptr, nullptr, nullptr, nullptr), ERROR_KEY_DELETED);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
}

TEST(Registry, ProcessesThatWriteAtOnceLoseNoValue)
{
    std::vector<pid_t> children;
    for (BYTE writer = 0; writer < writers; ++writer) {
        // `fork` returns 0 in the child, which leaves by `_exit` so that it neither goes on with
        // the tests nor runs the parent's exit handlers.
        if (children.emplace_back(fork()) == 0) {
            writeValues(writer);
            _exit(0);
        }
    }
    for (const pid_t child : children)
        waitpid(child, nullptr, 0);
    expectAllValues();
}

TEST(RegistryThreads, ThreadsThatWriteAtOnceLoseNoValue)
{
    std::vector<std::jthread> threads;
    for (BYTE writer = 0; writer < writers; ++writer)
        threads.emplace_back(writeValues, writer);
    // Destroying a `jthread` joins it, so all writing is done before the values are read.
    threads.clear();
    expectAllValues();
}

} // namespace

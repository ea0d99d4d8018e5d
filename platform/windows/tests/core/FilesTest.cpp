/*
 * Opens files by wide path and checks on disk which file was meant, then checks that locks hold
 * between two openings of one file. The name tests go both ways, from bytes to wide text and back,
 * since Linux file names need not be UTF-8.
 */
#include <windows/Files.h>
#include <windows/PathText.h>

#include <gtest/gtest.h>
#include <support/TemporaryHome.h>

#include <memory>

namespace {

using File = std::unique_ptr<std::FILE, decltype(&std::fclose)>;

// A failed opening gives a null `File`, which tests as false and is never passed to `fclose`.
File open(const std::filesystem::path& path, LPCWSTR mode)
{
    return {_wfopen(path.u16string().c_str(), mode), &std::fclose};
}

HANDLE handleOf(const File& file)
{
    return reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file.get())));
}

bool tryLock(const File& file)
{
    OVERLAPPED start{};
    // Offset zero with MAXDWORD in both halves of the length covers the whole file. Without
    // LOCKFILE_FAIL_IMMEDIATELY a refused lock would wait instead of returning false.
    return LockFileEx(handleOf(file), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD,
                      &start);
}

TEST(Files, AWidePathNamesTheFileOfTheSameText)
{
    const auto path = support::home() / u8"Écho 音 🎛.bin";
    EXPECT_TRUE(open(path, u"wb"));
    EXPECT_TRUE(std::filesystem::exists(path));
    // A plain `fopen` on Linux opens a directory for reading, so this refusal has to be made on
    // purpose.
    EXPECT_FALSE(open(support::home(), u"rb"));
}

TEST(Files, ANameThatIsNotUtf8CrossesIntoWideTextAndBackAsItIs)
{
    // Each byte that is not part of UTF-8 is a lone low surrogate of its own; well-formed text is as it always is.
    const std::pair<std::string, WideString> cases[] = {
        {"caf\xE9", u"caf\xDCE9"},
        {"\xC3(", u"\xDCC3("},
        {"\xED\xA0\x80", u"\xDCED\xDCA0\xDC80"},
        {"é\xFF🎛", u"é\xDCFF🎛"},
    };
    // In the second case C3 announces a two-byte character but "(" does not continue it, so C3
    // alone becomes DCC3 and "(" stays.
    for (const auto& [name, wide] : cases) {
        EXPECT_TRUE(windows::toWidePath(name) == wide) << name;
        EXPECT_EQ(windows::fromWidePath(wide), name);
        const auto path = support::home() / name;
        EXPECT_TRUE(File(_wfopen(windows::toWidePath(path.native()).c_str(), u"wb"), &std::fclose)) << name;
        EXPECT_TRUE(std::filesystem::exists(path)) << name;
    }
}

TEST(Files, AnUnpairedSurrogateThatStandsForNoByteIsReadAsTheReplacementCharacter)
{
    // As text that comes from elsewhere may hold one: the unit after it stays part of the name.
    const std::pair<WideString, std::string> cases[] = {
        {u"a\xD800"
         u"b",
         "a\uFFFDb"},
        {u"\xDC00"
         u"b",
         "\uFFFDb"},
        {u"b\xDBFF", "b\uFFFD"},
    };
    // DC00 lies outside DC80 to DCFF, the units that stand for the bytes 80 to FF, so it has no
    // byte to return to.
    for (const auto& [wide, name] : cases) {
        EXPECT_EQ(windows::fromWidePath(wide), name);
        const WideString path = windows::toWidePath(support::home().native()) + u'/' + wide;
        EXPECT_TRUE(File(_wfopen(path.c_str(), u"wb"), &std::fclose)) << name;
        EXPECT_TRUE(std::filesystem::exists(support::home() / name)) << name;
    }
}

TEST(Files, ALockKeepsOtherOpeningsOutUntilItIsLifted)
{
    // The writing mode creates the file, so this opening has to come first.
    const File first = open(support::home() / "locked", u"wb");
    const File second = open(support::home() / "locked", u"rb");
    ASSERT_TRUE(tryLock(first));
    EXPECT_FALSE(tryLock(second));
    EXPECT_EQ(GetLastError(), ERROR_LOCK_VIOLATION);

    OVERLAPPED start{};
    ASSERT_TRUE(UnlockFileEx(handleOf(first), 0, MAXDWORD, MAXDWORD, &start));
    EXPECT_TRUE(tryLock(second));
}

} // namespace

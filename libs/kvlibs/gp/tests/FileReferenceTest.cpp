#include <gp/FileReference.h>
#include <gp/MemoryStream.h>
#include <gp/TextConversion.h>

#include <gtest/gtest.h>

#include <cstdlib>

using namespace KV::GP;

namespace {

struct Case {
    std::uint32_t version;
    std::uint8_t kind;
    std::uint8_t form;
    std::vector<std::string> strings;
    std::string path;
    std::string subPath = {};
};

void check(const Case& stored)
{
    MemoryStream stream;
    stream.getMemoryStorage().open(StorageMode::ReadWrite, 1024, 1.0f);
    stream.writeUInt32(stored.version);
    stream.writeUInt8(stored.kind);
    stream.writeUInt8(stored.form);
    for (const std::string& text : stored.strings)
        stored.version < 3 ? stream.writeString(text) : stream.writeBytes(text.c_str(), text.size() + 1);
    const std::int64_t end = stream.getStorage()->getPosition();

    stream.getStorage()->seek(0, SeekOrigin::Begin);
    const FileReference reference = readFileReference(stream);
    EXPECT_EQ(wstringToUTF8(reference.path), stored.path);
    EXPECT_EQ(reference.subPath, stored.subPath) << stored.path;
    EXPECT_EQ(stream.getStorage()->getPosition(), end) << stored.path;
}

TEST(FileReference, RebuildsPathsFromStrings)
{
    unsetenv("windir");
    const Case cases[] = {
        {1, 1, 2, {"C:", R"(\Samples\kick.wav)"}, R"(C:\Samples\kick.wav)"},
        {2, 1, 1, {"D:", R"(\Loops\)", "beat", "wav"}, R"(D:\Loops\beat.wav)"},
        {2, 1, 1, {"D:", R"(\v1.0)", "beat.old", ".wav"}, R"(D:\v1.0\beat.wav)"},
        {2, 1, 2, {"C:", "\\caf\xE9 \x80"}, "C:\\café €"},
        {2, 2, 2, {"Disk", ":Users:caf\x8E"}, "C:\\Users\\café"},
        {0, 3, 2, {"Disk", ":a/b"}, "C:\\a/b"},
        {2, 3, 2, {"Disk", "/a:b/c"}, "C:\\a:b\\c"},
        {2, 1, 3, {std::string("E:\0junk", 7)}, "E:"},
        {2, 1, 0, {}, ""},
        {2, 2, 9, {}, "C:"},
    };
    for (const Case& stored : cases)
        check(stored);

    setenv("windir", R"(f:\Windows)", 1);
    check({2, 3, 2, {"Disk", "/a"}, R"(f:\a)"});
    unsetenv("windir");
}

TEST(FileReference, RebuildsPathsFromFileUrlsOnly)
{
    const Case cases[] = {
        {3, 1, 1, {"file:///C:/Samples/kit.dat<<3>"}, R"(C:\Samples\kit.dat)", "<<3>"},
        {3, 1, 1, {"FILE://localhost/C:/a<b/caf%C3%A9%20x%2"}, "C:\\a<b\\café x%2"},
        {4, 1, 1, {"file://server/share/x"}, R"(\\server\share\x)"},
        {3, 1, 1, {R"(C:\plain<item)"}, "", "<item"},
        {3, 1, 1, {"http://host/x"}, ""},
        {3, 1, 1, {"file:///C:/" + std::string(257, 'x')}, ""},
        {3, 1, 0, {"file:///C:/consumed"}, ""},
    };
    for (const Case& stored : cases)
        check(stored);
}

} // namespace

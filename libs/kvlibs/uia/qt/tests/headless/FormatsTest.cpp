#include "../TestWindow.h"

#include <uia/DragData.h>
#include <uia/FileListClipBoardFormat.h>
#include <uia/InternalClipBoardFormat.h>
#include <uia/TextClipBoardFormat.h>
#include <uia/UrlConversions.h>

#include <QUrl>

using namespace KV::UIA;
using namespace std::string_literals;
using testing::ElementsAre;

namespace {

std::string blockOf(const ClipBoardFormat& format)
{
    HGLOBAL block = nullptr;
    EXPECT_TRUE(format.writeToHGlobal(block));
    std::string bytes(static_cast<const char*>(GlobalLock(block)), GlobalSize(block));
    GlobalFree(block);
    return bytes;
}

bool readBlock(ClipBoardFormat& format, const std::string& bytes)
{
    HGLOBAL block = GlobalAlloc(GMEM_FIXED, bytes.size());
    bytes.copy(static_cast<char*>(GlobalLock(block)), bytes.size());
    const bool read = format.readFromHGlobal(block);
    GlobalFree(block);
    return read;
}

std::string dropFiles(DWORD offset, bool wide, const std::string& rest)
{
    const DROPFILES header{offset, {}, FALSE, wide};
    return std::string(reinterpret_cast<const char*>(&header), sizeof header) + rest;
}

struct Formats : testing::Test {
    StartedLayer layer;
    IDragDropDelegate& delegate = IDragDropDelegate::instance();
};

TEST_F(Formats, TextIsTerminatedUtf16AndIsReadNoFurtherThanItsBlock)
{
    TextClipBoardFormat format;
    format.setText("ab\xFF"
                   "c");
    EXPECT_EQ(blockOf(format), "a\0b\0c\0\0\0"s);
    for (const std::string& bytes : {"x\0y\0"s, "x\0y\0z"s, "x\0y\0\0\0z\0"s}) {
        ASSERT_TRUE(readBlock(format, bytes));
        EXPECT_EQ(format.getText(), "xy");
    }
}

TEST_F(Formats, AFileListTrustsNeitherTheOffsetNorTheTerminators)
{
    FileListClipBoardFormat format;
    EXPECT_EQ(blockOf(format), dropFiles(20, true, "\0\0"s));
    format.files = {u"a", u"bc"};
    EXPECT_EQ(blockOf(format), dropFiles(20, true, "a\0\0\0b\0c\0\0\0\0\0"s));

    const std::pair<std::string, std::optional<std::vector<std::u16string>>> cases[] = {
        {dropFiles(20, false, "\xC3\xA4\0b\0\0c\0"s), {{u"ä", u"b"}}},
        {dropFiles(21, true, "-a\0\0\0"s), {{u"a"}}},
        {dropFiles(20, true, "a\0\0\0b\0\0"s), {{u"a"}}},
        {dropFiles(20, false, "cut"), std::vector<std::u16string>{}},
        {dropFiles(23, true, "\0\0"s), std::nullopt},
        {dropFiles(4, true, "\0\0"s), std::nullopt},
        {dropFiles(20, true, "").substr(0, 19), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readBlock(format, c.first) ? std::optional(format.files) : std::nullopt, c.second) << &c - cases;
}

TEST_F(Formats, AnObjectsAddressIsBigEndianOnlyInAMimeObjectAndShortDataIsNoObject)
{
    InputRoute::markDeliveredToQt();
    InternalClipBoardFormat format;
    format.object = reinterpret_cast<void*>(0x0102);
    EXPECT_EQ(blockOf(format), "\2\1"s + std::string(14, 0));
    EXPECT_FALSE(readBlock(format, std::string(15, 1)));
    const auto mime = format.writeToMimeData();
    const QString type = format.getHandle().name();
    EXPECT_THAT(type.toStdString(), testing::MatchesRegex("raw/x-kv-internal-clipboard-[-0-9a-f]{36}"));
    EXPECT_EQ(mime->data(type).toHex(), "00000000000001020000000000000000");

    mime->setData(type, mime->data(type).left(8));
    const DragData data(mime.get());
    DragEventData event;
    event.data = &data;
    EXPECT_FALSE(delegate.hasInternalObject(event, 1));
    EXPECT_EQ(delegate.getAnyInternalObject(event), nullptr);
}

void takeRoad(bool toQt)
{
    toQt ? InputRoute::markDeliveredToQt() : InputRoute::reset();
}

TEST_F(Formats, ADragTakesAFormatOnlyOnTheRoadThatTheFormatWasMadeFor)
{
    for (const bool madeForQt : {true, false}) {
        takeRoad(madeForQt);
        TextClipBoardFormat text;
        text.setText("Grüße");
        FileListClipBoardFormat files;
        const char16_t loneSurrogate = 0xDC00;
        files.files = {u"/a b#1", u"/c" + std::u16string(1, loneSurrogate) + u"d"};
        InternalClipBoardFormat internal;
        internal.object = reinterpret_cast<void*>(0x0102);
        const QString internalName = internal.getHandle().name();

        for (const bool copiedForQt : {true, false}) {
            takeRoad(copiedForQt);
            QMimeData mime;
            for (const ClipBoardFormat* format :
                 std::initializer_list<const ClipBoardFormat*>{&text, &files, &internal})
                copyFormatToMimeData(&mime, *format);
            if (copiedForQt != madeForQt) {
                EXPECT_TRUE(mime.formats().empty()) << madeForQt;
                continue;
            }
            EXPECT_EQ(mime.text(), "Grüße");
            EXPECT_THAT(toLocalFileList(mime.urls()), ElementsAre(u"/a b#1", u"/cd"));
            EXPECT_EQ(mime.data(internalName).toHex(), "00000000000001020000000000000000");
        }
    }
    InputRoute::reset();
}

TEST_F(Formats, OnlyLocalFilesComeOutOfAUrlList)
{
    InputRoute::markDeliveredToQt();
    QMimeData mime;
    mime.setUrls({QUrl("https://example.com/a"), QUrl::fromLocalFile("/a b#1")});
    const DragData data(&mime);
    DragEventData event;
    event.data = &data;
    EXPECT_THAT(delegate.getFileList(event), testing::Optional(ElementsAre(u"/a b#1")));
    InputRoute::reset();
    EXPECT_FALSE(delegate.hasFileList(event)) << "the other road has other names";
}

TEST_F(Formats, TypeKeysAreStableAndAResetDelegateRefusesEverything)
{
    const std::uint64_t first = delegate.makeInternalTypeKey("first");
    EXPECT_EQ(delegate.makeInternalTypeKey("second"), first + 1);
    EXPECT_EQ(delegate.makeInternalTypeKey("first"), first);

    IDragDropDelegate::setInstance(nullptr);
    EXPECT_EQ(IDragDropDelegate::instance().makeInternalTypeKey("first"), 0U);
    IDragDropDelegate::instance().startTextDrag("text", DropEffect::Copy, nullptr, [] { ADD_FAILURE(); });
}

} // namespace

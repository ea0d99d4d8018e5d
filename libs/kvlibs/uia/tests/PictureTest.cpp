#include <gp/MemoryStream.h>
#include <uia/Picture.h>

#include <gmock/gmock.h>

using namespace KV;
using UIA::Picture;

namespace {

TEST(Picture, KeepsALargerBufferUnlessAskedToShrink)
{
    Picture picture;
    ASSERT_TRUE(picture.resize(10, 10, false) && picture.resize(5, 5, false));
    EXPECT_EQ(picture.bufferSize(), 440U);
    ASSERT_TRUE(picture.resize(5, 5, true));
    EXPECT_EQ(picture.bufferSize(), 140U);

    for (const auto& [width, height] : {std::pair{-1, 4}, {-2, -2}, {0, -1}, {65536, 65536}, {32768, 32768}})
        EXPECT_FALSE(picture.resize(width, height, true)) << width << " x " << height;
    EXPECT_EQ(picture.pixels().size(), 25U);
}

TEST(Picture, FramesDivideItAlongTheirLayout)
{
    Picture picture;
    picture.resize(400, 300, true);
    EXPECT_EQ(picture.frameHeight(), 300);
    picture.setFrameCount(4);
    EXPECT_EQ(std::pair(picture.frameWidth(), picture.frameHeight()), std::pair(400, 75));
    picture.setHorizontalFrames(true);
    EXPECT_EQ(std::pair(picture.frameWidth(), picture.frameHeight()), std::pair(100, 300));
}

TEST(Picture, PropertiesPassThroughAStreamWholeOrNotAtAll)
{
    Picture picture;
    picture.setHasAlpha(true);
    picture.setFrameCount(3);
    picture.setFlag0(true);
    picture.setFlag1(true);
    picture.setFlag0(false);
    picture.setPropertyD(-2);
    GP::MemoryStream out;
    out.getMemoryStorage().open(GP::StorageMode::Write, 64, 1.0f);
    ASSERT_TRUE(picture.writeToStream(out));
    std::vector<std::uint8_t> bytes{1, 0, 0, 0, 1, 1, 0, 0, 0, 3, 0, 0, 0, 2};
    bytes.resize(29);
    bytes.insert(bytes.end(), {0xFE, 0xFF, 0xFF, 0xFF});
    const auto written = out.getMemoryStorage().getData();
    EXPECT_EQ(std::vector(written.begin(), written.end()), bytes);

    bytes[0] = 7;
    for (const std::size_t size : {0, 32, 33}) {
        GP::MemoryStream in;
        in.getMemoryStorage().attach(GP::StorageMode::Read, bytes.data(), size);
        Picture read;
        EXPECT_EQ(read.readFromStream(in), size == 33);
        EXPECT_TRUE(read == (size == 33 ? picture : UIA::PictureProperties{})) << size;
    }
}

} // namespace

/*
 * Checks the exact bytes that streams write in both byte orders, and what reads give when data is
 * damaged or ends early. One function writes a fixed run of values and its twin reads them back in
 * the same order, so the two must change together with the table of expected bytes. The same run
 * goes through memory and through a file. Damaged input is spelt in hex and read through a stream
 * over those bytes.
 */
#include "Bytes.h"

#include <gp/FileStream.h>
#include <gp/MemoryStream.h>

#include <gtest/gtest.h>

using namespace KV::GP;

namespace {

void writeSamples(Stream& stream)
{
    stream.writeInt8(-2);
    stream.writeUInt16(0x1122);
    stream.writeUInt32(0x11223344);
    stream.writeUInt64(0x0102030405060708);
    stream.writeFloat(1.0f);
    stream.writeString("");
    stream.writeString("abc");
    // Three UTF-16 units, as the emoji takes a surrogate pair; the length written ahead of the
    // text is therefore 3, not 2 characters or 6 bytes.
    stream.writeUTF16String("é😀");
}

void expectSamples(Stream& stream)
{
    EXPECT_EQ(stream.readUInt8(), 0xFE);
    EXPECT_EQ(stream.readUInt16(), 0x1122);
    EXPECT_EQ(stream.readUInt32(), 0x11223344U);
    EXPECT_EQ(stream.readUInt64(), 0x0102030405060708U);
    EXPECT_EQ(stream.readFloat(), 1.0f);
    EXPECT_EQ(stream.readString(), "");
    EXPECT_EQ(stream.readString(), "abc");
    EXPECT_EQ(stream.readUTF16String(), "é😀");
    EXPECT_TRUE(stream.getStorage()->isUsable());
}

// Text follows a 32-bit length that obeys the byte order, as UTF-16 units do; the bytes of "abc"
// stay as they are.
const std::pair<std::int32_t, std::string> encodings[] = {
    {Stream::littleEndian, fromHex("FE 22 11 44 33 22 11 08 07 06 05 04 03 02 01 00 00 80 3F 00 00 00 00 "
                                   "03 00 00 00 61 62 63 03 00 00 00 E9 00 3D D8 00 DE")},
    {Stream::bigEndian, fromHex("FE 11 22 11 22 33 44 01 02 03 04 05 06 07 08 3F 80 00 00 00 00 00 00 "
                                "00 00 00 03 61 62 63 00 00 00 03 00 E9 D8 3D DE 00")},
};

struct StreamOver : MemoryStream {
    explicit StreamOver(const std::string& hex) : bytes(fromHex(hex))
    {
        getMemoryStorage().attach(StorageMode::Read, bytes.data(), bytes.size());
    }

    std::string bytes;
};

TEST(Stream, EncodesEveryValueInMemoryInBothByteOrders)
{
    for (const auto& [order, bytes] : encodings) {
        MemoryStream stream;
        stream.setByteOrder(order);
        stream.getMemoryStorage().open(StorageMode::ReadWrite, 4, 1.0f);
        writeSamples(stream);
        const auto written = stream.getMemoryStorage().getData();
        EXPECT_EQ(std::string(written.begin(), written.end()), bytes);
        // Writing left the position at the end, so reading has to start over.
        stream.getStorage()->seek(0, SeekOrigin::Begin);
        expectSamples(stream);
    }
}

TEST(Stream, EncodesEveryValueInFilesInBothByteOrders)
{
    const auto path = scratchFile("välues 😀");
    for (const auto& [order, bytes] : encodings) {
        FileStream stream;
        stream.setByteOrder(order);
        ASSERT_TRUE(stream.getFileStorage().open(path, StorageMode::Write));
        writeSamples(stream);
        // Closed before the comparison, so that what was written has reached the file.
        EXPECT_TRUE(stream.getFileStorage().close());
        EXPECT_EQ(contentOf(path), bytes);
        ASSERT_TRUE(stream.getFileStorage().open(path, StorageMode::Read));
        expectSamples(stream);
    }
}

TEST(Stream, LongTextsComeBackWhole)
{
    // Both letters take one UTF-16 unit but é takes two UTF-8 bytes: 1023 units make 1364 bytes.
    for (const int units : {1023, 1024, 100'000}) {
        std::string text;
        for (int index = 0; index < units; ++index)
            text += index % 3 == 0 ? "é" : "x";
        MemoryStream stream;
        stream.setByteOrder(Stream::bigEndian);
        stream.getMemoryStorage().open(StorageMode::ReadWrite, 0, 1.0f);
        stream.writeUTF16String(text);
        stream.writeString(text);
        stream.getStorage()->seek(0, SeekOrigin::Begin);
        EXPECT_TRUE(stream.readUTF16String() == text) << units;
        EXPECT_TRUE(stream.readString() == text) << units;
    }
}

TEST(Stream, MissingBytesReadAsZeroAndFailTheStorage)
{
    StreamOver text("0A 00 00 00 61 62 63 64");
    // The length says 10 and 4 bytes follow, so six zeros fill the rest. The explicit 10 keeps the
    // literal from ending at its first zero.
    EXPECT_EQ(text.readString(), std::string("abcd\0\0\0\0\0\0", 10));
    EXPECT_EQ(text.getStorage()->getState(), StorageState::Error);
    EXPECT_EQ(StreamOver("44 33").readUInt32(), 0x3344U);
    EXPECT_EQ(Stream().readUInt64(), 0U);
}

TEST(Stream, ADamagedLengthGivesOnlyTheBytesThatExist)
{
    EXPECT_EQ(StreamOver("FF FF FF FF 61 62").readString(), "ab");
    EXPECT_EQ(StreamOver("FF FF FF FF 61 00 62").readUTF16String(), "a");
    // A length of 65537 is still padded to its full size; 65538, on the next line, is cut to the
    // one byte present.
    EXPECT_EQ(StreamOver("01 00 01 00 61").readString().size(), 65537U);
    EXPECT_EQ(StreamOver("02 00 01 00 61").readString().size(), 1U);
}

TEST(Stream, AnUnpairedHighSurrogateTakesTheNextUnitWithIt)
{
    // The units are 0041, D800 and 0042: D800 finds no low surrogate, and the B goes with it.
    EXPECT_EQ(StreamOver("03 00 00 00 41 00 00 D8 42 00").readUTF16String(), "A");
}

} // namespace

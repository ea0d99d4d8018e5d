/*
 * Checks the packing that subtrees rely on. Streams made by hand fix the format for the decoder,
 * damaged ones must yield nothing, and round trips check that the packer and the decoder agree and
 * that repetition is really found.
 */
#include "Fixture.h"

#include "Compression.h"

#include <random>

namespace KV::SOUND {
namespace {

// The output is cut to the size that `decompress` returns, so a failure shows as an empty text.
std::string decoded(const Bytes& input, std::size_t room = 1000)
{
    Bytes output(room);
    output.resize(decompress(input, output));
    return {output.begin(), output.end()};
}

// The size is the seed, so each run sees the same bytes. A small alphabet makes repeats likely.
Bytes noise(std::size_t size, unsigned alphabet = 256)
{
    std::mt19937 random(size);
    Bytes bytes(size);
    for (std::uint8_t& byte : bytes)
        byte = static_cast<std::uint8_t>(random() % alphabet);
    return bytes;
}

std::size_t packedSizeAfterRoundTrip(const Bytes& plain)
{
    const Bytes packed = compress(plain);
    Bytes output(plain.size());
    EXPECT_EQ(decompress(packed, output), plain.size());
    EXPECT_TRUE(output == plain) << plain.size() << " bytes";
    return packed.size();
}

TEST(Compression, DecodesHandMadeStreamsOfBothLevels)
{
    // 0x03 announces four literals. 0x20 is a match of 1 + 2 = 3 bytes, and 0x02 puts it 2 + 1 = 3
    // bytes back, at "BCD".
    EXPECT_EQ(decoded({0x03, 'A', 'B', 'C', 'D', 0x20, 0x02}), "ABCDBCD");
    // A length field of 7 takes another byte: 7 + 1 + 2 = 10 bytes from 2 back, so the match
    // overlaps its own output.
    EXPECT_EQ(decoded({0x01, 'D', 'E', 0xE0, 0x01, 0x01}), "DEDEDEDEDEDE");
    EXPECT_EQ(decoded({0x00, 'x', 0xE0, 0xFF, 0x00}), std::string(1 + 264, 'x'));
    // At level 2, marked by 0x20 in the first byte, a length byte of 0xFF is followed by another:
    // 7 + 255 + 2 + 2 = 266.
    EXPECT_EQ(decoded({0x20, 'x', 0xE0, 0xFF, 0x02, 0x00}), std::string(1 + 266, 'x'));

    // "abc", 8,448 more of its last letter, then a match that reaches back 8192 + 0x103 bytes, to the start.
    const Bytes far = Bytes{0x22, 'a', 'b', 'c', 0xE0} + Bytes(33, 0xFF) + Bytes{24, 0x00, 0x3F, 0xFF, 0x01, 0x03};
    // The middle part is 7 + 33 * 255 + 24 + 2 = 8448 long.
    EXPECT_EQ(decoded(far, 9000), "abc" + std::string(8448, 'c') + "abc");
}

TEST(Compression, DamagedStreamsDecodeToNothing)
{
    const Bytes cases[] = {
        {},
        {0x40, 'a'},                   // level 3
        {0x03, 'a', 'b'},              // literals cut
        {0x00, 'a', 0x20},             // no distance
        {0x00, 'a', 0x20, 0x01},       // reaches before the start
        {0x20, 'a', 0xE0, 0xFF, 0xFF}, // length never ends
        {0x20, 'a', 0x3F, 0xFF, 0x00}, // far distance cut
    };
    for (const Bytes& input : cases)
        EXPECT_EQ(decoded(input), "") << testing::PrintToString(input);
    // These two streams are whole, but need 2 and 4 bytes where there is room for 1 and 3.
    EXPECT_EQ(decoded({0x01, 'a', 'b'}, 1), "");
    EXPECT_EQ(decoded({0x00, 'a', 0x20, 0x00}, 3), "");
}

TEST(Compression, AnyInputSurvivesAndRepetitionShrinks)
{
    for (std::size_t size = 0; size < 600; ++size) {
        packedSizeAfterRoundTrip(Bytes(size, 7));
        packedSizeAfterRoundTrip(noise(size, 3));
    }
    for (const std::size_t size : {65535, 65536, 300000}) {
        EXPECT_LT(packedSizeAfterRoundTrip(Bytes(size)), size / 80);
        EXPECT_LT(packedSizeAfterRoundTrip(noise(size)), size * 1.04);
        packedSizeAfterRoundTrip(noise(size, 4));
    }
}

TEST(Compression, MatchesAtTheEdgesOfBothWindowsSurvive)
{
    const Bytes block = noise(200);
    for (const std::size_t tail : {0, 70000}) {
        // The block with zeros alone is the baseline. A second copy that adds less than 100 bytes
        // must have been stored as a match.
        const std::size_t alone = packedSizeAfterRoundTrip(block + Bytes(8000 + tail));
        for (const std::size_t distance : {8191, 8192, 8193, 73727, 73728}) {
            // The second copy starts exactly `distance` bytes after the first: 200 + (8192 - 200)
            // = 8192.
            const Bytes plain = block + Bytes(distance - block.size()) + block + Bytes(tail);
            const std::size_t packed = packedSizeAfterRoundTrip(plain);
            // Other distances need only survive the round trip.
            if (distance <= 8192 || (distance == 8193 && tail > 0)) {
                EXPECT_LT(packed, alone + block.size() / 2) << distance;
            }
        }
    }
}

} // namespace
} // namespace KV::SOUND

/*
 * Feeds broken stored forms to the reader and checks that each ends in a status, and for many in
 * one particular status. Inputs come from two sources: a repository with items of many classes
 * that is written and then cut or altered, and byte strings put together with the fixture's
 * helpers, where one word at a known offset is made wrong. The offsets therefore depend on the
 * layouts in those helpers. Further tests probe the limits on nesting and on how far packed
 * subtrees may expand, from both sides.
 */
#include "Fixture.h"

#include "Streams.h"

#include <gp/RangeLimitingStorage.h>
#include <support/FuzzCases.h>

namespace KV::SOUND {
namespace {

using DamagedInput = SoundTest;

constexpr std::uint32_t huge = 0xFFFFFFFF;

// Overwrites four bytes in little-endian order and leaves the length alone. Nothing checks the
// position, so at + 4 must not exceed the size. The parameter is a copy, so a caller's bytes can
// serve for several cases.
Bytes withWordAt(Bytes bytes, std::size_t at, std::uint32_t value)
{
    std::ranges::copy(words({value}), &bytes[at]);
    return bytes;
}

/// Levels of items below a root, each the only child of the one before. Nothing looks at their sizes.
Bytes nested(std::size_t levels)
{
    const Bytes leaf = entry(0, item(itemFrame()));
    // An item without entries ends in its child count, so setting the last word to 1 makes
    // whatever is appended next its child.
    const Bytes parent = withWordAt(leaf, leaf.size() - 4, 1);
    Bytes bytes = item(rootFrame());
    bytes = withWordAt(bytes, bytes.size() - 4, 1);
    for (std::size_t level = 1; level < levels; ++level)
        bytes = std::move(bytes) + parent;
    // Moving the buffer through operator+ appends in place; copying it at each level would make
    // 100000 levels take quadratic time.
    return std::move(bytes) + leaf;
}

TEST_F(DamagedInput, EveryTruncationFails)
{
    addEveryClass(*repository);
    const Bytes file = written(*repository);
    for (std::size_t size = 0; size < file.size(); ++size)
        ASSERT_FALSE(statusOfReading({file.data(), file.data() + size}).isOk()) << size;
    EXPECT_EQ(statusOfReading({file.begin(), file.end() - 1}), Status::cannotOpen);
    EXPECT_EQ(statusOfReading({}), Status::cannotOpen);
}

// A window over the first bytes stands in for a shortened file. The read may succeed at the full
// size alone, so the reader has to notice the cut by itself.
TEST_F(DamagedInput, ACutIsNoticedInAStorageThatReportsNoShortReads)
{
    repository->createPreset(repository->getRoot());
    const Bytes file = written(*repository);
    for (std::size_t size = 1; size <= file.size(); ++size) {
        SpanReader whole(file);
        GP::RangeLimitingStorage window;
        window.open(0, size, whole.getMemoryStorage());
        GP::Stream stream(&window);
        ASSERT_EQ(Repository().read(stream).isOk(), size == file.size()) << size;
    }
}

TEST_F(DamagedInput, FlippedBytesAndHugeCountsAnywhereEndInAStatus)
{
    addEveryClass(*repository);
    const Bytes file = written(*repository);
    for (std::size_t at = 0; at + 4 <= file.size(); ++at) {
        // Even offsets get four 0xFF bytes, which turns sizes and counts into huge ones; odd
        // offsets get one flipped bit. Offset 4 overwrites bytes 4 to 7, while offset 3 flips bit
        // 3 of its byte, a change by 8.
        Bytes damaged = at % 2 == 0 ? withWordAt(file, at, huge) : file;
        damaged[at] ^= at % 2 == 0 ? 0 : 1 << at % 8;
        Repository copy;
        BufferWriter output;
        // Damage may go unnoticed, in an identifier for example, but whatever was accepted must
        // also be writable.
        if (read(copy, damaged).isOk()) {
            ASSERT_EQ(copy.write(output), Status::ok) << at;
        }
    }
}

TEST_F(DamagedInput, EachKindOfDamageHasItsStatus)
{
    const auto body = [](std::uint32_t type, const Bytes& fields) { return item(frame(type, itemFrame(), fields)); };
    const Bytes plain = item(itemFrame());
    const Bytes blob = item(blobFrame(plain));
    // Offset of the decoded size in an item around a blob frame: 40 bytes of item header, 20 of
    // frame header, 24 of base frame, then a version word and a flag byte. That gives 89, and the
    // stored size follows at 93.
    constexpr std::size_t decodedSizeAt = 40 + 20 + 24 + 5;
    const Bytes badBase = frame(1, {}, words({2}));
    const Bytes emptyChunk = frame(104, itemFrame(), words({1, 1, 0, 0, 0}));
    // Two frames of classes that the factory does not know, around a plain item frame. The outer
    // frame starts at 40 and the inner one at 60, where the cases below change their sizes.
    const Bytes layered = item(frame(200, frame(201, itemFrame(), Bytes(8)), Bytes(8)));
    const Bytes badVersion = text("99999999999.0.0");

    // Offsets follow from the helpers: a plain item is 72 bytes, with its tag at 12, its frame at
    // 40, its list version at 64 and its child count at 68. A frame size covers a 20-byte header
    // and the base, here 24 bytes, so 43 leaves a body of -1 bytes and 40 one of -4. The decoded
    // size 73 is one more than the real 72. In the cut subtree both sizes agree with the shortened
    // bytes, so the reading itself has to run out. The oversized version numbers do not fit in 32
    // bits.
    const std::tuple<const char*, Bytes, Status> cases[] = {
        {"tag", withWordAt(plain, 12, 0), Status::badItemHeader},
        {"body version", item(badBase), Status::unsupportedVersion},
        {"list version", withWordAt(plain, 64, 2), Status::unsupportedVersion},
        {"child count", withWordAt(plain, 68, huge), Status::cannotOpen},
        {"frame size of a known class", withWordAt(plain, 40, huge), Status::ok},
        {"text length", body(100, words({1, huge})), Status::notSupported},
        {"opaque body size", withWordAt(item(authorizationFrame()), 40, huge), Status::notSupported},
        {"opaque body below zero", withWordAt(item(authorizationFrame()), 40, 43), Status::notSupported},
        {"chunk size", body(104, words({1, 1, huge, huge, 0})), Status::notSupported},
        {"picture version", item(frame(114, emptyChunk, words({3, 0, 0}))), Status::unsupportedVersion},
        {"file name length", item(frame(114, emptyChunk, words({0, 0, huge}))), Status::notSupported},
        {"frame count", body(112, words({1, 0, 1, huge, 1})), Status::notSupported},
        {"channel count", body(112, words({1, 0, 1, 0, 513})), Status::notSupported},
        {"audio block version", body(112, words({1, 0, 2})), Status::ok},
        {"page count", body(121, words({1, 1, huge})), Status::notSupported},
        {"assignment count", body(121, words({1, 1, 1, 1, huge, 0})), Status::notSupported},
        {"parameter count", body(120, words({1, huge})), Status::notSupported},
        {"base of parameters", item(frame(120, badBase, words({1, 0}))), Status::notSupported},
        {"record version", body(108, words({1, 3})), Status::unsupportedVersion},
        {"bank list count", body(108, words({1}) + soundInfoRecord(0, words({huge}), {})), Status::readFailed},
        {"attribute count", body(108, words({1}) + soundInfoRecord(0, words({0}), words({huge}))), Status::readFailed},
        {"library version",
         body(108, words({1}) + soundInfoRecord(0, words({0}), words({0, 0, 1}) + text("\\@verl") + badVersion)),
         Status::readFailed},
        {"preset version", item(presetFrame("99999999999.0.0")), Status::notSupported},
        {"endless version", item(presetFrame(std::string(5000, '1') + "x")), Status::notSupported},
        {"application version", item(frame(117, blobFrame(plain), words({1, 30}) + badVersion)), Status::notSupported},
        {"subtree of an application", item(frame(117, blobFrame(item(badBase)), words({1, 30, 0}))),
         Status::notSupported},
        {"decoded size off by one", withWordAt(blob, decodedSizeAt, 73), Status::subtreeSizeMismatch},
        {"decoded size", withWordAt(blob, decodedSizeAt, huge), Status::notSupported},
        {"stored size", withWordAt(blob, decodedSizeAt + 4, huge), Status::notSupported},
        {"cut subtree", item(blobFrame({plain.begin(), plain.end() - 1})), Status::cannotOpen},
        {"inner layer below zero", withWordAt(layered, 60, 40), Status::unsupportedVersion},
        {"outer layer too long", withWordAt(layered, 40, huge), Status::unsupportedVersion},
        {"no innermost frame", item(frame(200, {}, {})), Status::unsupportedVersion},
    };
    for (const auto& [damage, child, status] : cases)
        EXPECT_EQ(statusOfReading(fileWith(child)), status) << damage;
}

TEST_F(DamagedInput, SkipsGoNeitherBackwardsNorPastTheEnd)
{
    ReadContext shallow;
    shallow.depthLimit = 2;
    ReadContext declining;
    declining.filterMode = ReadContext::FilterMode::readOnlyListed;
    // The first word is the size of the whole item, used to skip a child list below the depth
    // limit; the word at 40 is the frame size, used to skip a declined body. Zero would lead
    // backwards and the other value far past the end.
    for (const std::uint32_t size : {0u, huge}) {
        EXPECT_EQ(read(*repository, fileWith(withWordAt(item(itemFrame()), 0, size)), shallow), Status::cannotOpen);
        EXPECT_EQ(read(*repository, fileWith(withWordAt(item(itemFrame()), 40, size)), declining), Status::cannotOpen);
    }
}

TEST_F(DamagedInput, NestingEndsAt256LevelsSubtreesIncluded)
{
    EXPECT_EQ(statusOfReading(nested(256)), Status::notSupported);
    EXPECT_EQ(statusOfReading(nested(100000)), Status::notSupported);

    Bytes subtree = item(itemFrame());
    // Each pass adds two levels, a subtree item and a plain item around it. After 127 passes the
    // tree has 1 + 2 * 127 = 255 levels, and the file's root makes 256, which is still accepted.
    // The last pass goes beyond that.
    for (int level = 0; level < 128; ++level) {
        if (level == 127) {
            EXPECT_EQ(statusOfReading(fileWith(subtree)), Status::ok);
        }
        // A flag byte of 0 means that the subtree follows unpacked and without sizes; blobFrame
        // writes 1, both sizes and packed bytes.
        const Bytes inlined = frame(115, itemFrame(), words({1}) + Bytes{0} + subtree);
        subtree = item(itemFrame(), {entry(0, item(level % 64 == 0 ? blobFrame(subtree) : inlined))});
    }
    EXPECT_EQ(statusOfReading(fileWith(subtree)), Status::notSupported);

    ASSERT_EQ(read(*repository, nested(255)), Status::ok);
    Item* deepest = &root();
    while (deepest->childCount() > 0)
        deepest = deepest->childAt(0);
    // With the root, 255 nested levels fill the limit, so one more child makes a tree that the
    // writer must refuse.
    add<Item>(*deepest);
    BufferWriter output;
    EXPECT_EQ(repository->write(output), Status::notSupported) << "it could not be read again";
}

TEST_F(DamagedInput, SubtreesTogetherExpandToNoMoreThan256TimesTheFile)
{
    // Equal copies in one packed subtree add little to the file but count in full once they are
    // expanded.
    const auto packed = [](const Bytes& child, std::size_t copies) {
        return item(blobFrame(item(itemFrame(), std::vector(copies, entry(0, child)))));
    };
    const Bytes zeros = packed(item(frame(106, itemFrame(), Bytes(60000))), 1);
    EXPECT_EQ(statusOfReading(fileWith(packed(zeros, 1))), Status::ok);
    // Each of the 20 inner subtrees opens to more than 60000 bytes, over 1.2 million together, out
    // of a small file.
    EXPECT_EQ(statusOfReading(fileWith(packed(zeros, 20))), Status::notSupported);

    // Zero frames in 512 channels, the highest count accepted. 200 copies ask for 102400 channels
    // without holding any audio, and that has to be refused too.
    const Bytes emptyChannels = item(frame(112, itemFrame(), words({1, 0, 1, 0, 512})));
    EXPECT_EQ(statusOfReading(fileWith(packed(emptyChannels, 1))), Status::ok);
    EXPECT_EQ(statusOfReading(fileWith(packed(emptyChannels, 200))), Status::notSupported);
}

TEST_F(DamagedInput, TheFuzzersCasesStillPass)
{
    // Zero fails as well, so a replay that finds no cases cannot pass.
    EXPECT_GT(support::replayFuzzCases(FUZZ_CASES), 0);
}

} // namespace
} // namespace KV::SOUND

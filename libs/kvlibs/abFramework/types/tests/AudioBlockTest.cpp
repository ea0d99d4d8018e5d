/*
 * Checks audio blocks and lists of them by comparing samples, flags and marks after an operation.
 * The ramps from fillWithRamps make each sample tell its channel and frame, and samplesOf copies a
 * channel out so that the matchers can compare it whole. The stream cases work on raw 32-bit
 * words, which pins down the stored form as well as the round trip.
 */
#include <ab/AudioBlockList.h>

#include <gmock/gmock.h>
#include <gp/MemoryStream.h>

#include <cstring>
#include <numeric>

namespace KV::AB {
namespace {

using testing::ElementsAre;

std::vector<float> samplesOf(const ConstAudioBlock& block, std::uint32_t index)
{
    // The braces choose the vector's range constructor, because pointers do not convert to float
    // elements.
    return {block.channel(index), block.channel(index) + block.frameCount()};
}

/// Channel 0 counts from 1, channel 1 from 11.
void fillWithRamps(AudioBlock& block)
{
    for (std::uint32_t index = 0; index < block.channelCount(); ++index) {
        float* samples = block.beginWrite(index);
        std::iota(samples, samples + block.frameCount(), 10.0f * index + 1);
        block.endWrite(index);
    }
}

TEST(AudioBlock, OwnsAlignedBuffersAndReallocatesOnlyToGrow)
{
    AudioBlock block(ChannelLayout::Stereo, 5);
    const float* second = block.channel(1);
    // Five floats take 20 bytes, so a second channel laid directly behind an aligned first one
    // would miss the 32-byte boundary.
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(second) % 32, 0);

    // Shrinking to three frames must keep the room for five, so that growing back finds the same
    // buffer.
    block.resize(2, 3);
    block.resize(2, 5);
    EXPECT_EQ(block.channel(1), second);

    block.resize(4, 5);
    EXPECT_EQ(block.layout(), ChannelLayout::Quadraphonic);
    EXPECT_EQ(AudioBlock(ChannelLayout::Mono, 0).channel(0), nullptr);
}

TEST(AudioBlock, CopySkipsInactiveChannelsAndStaysInsideBothBlocks)
{
    AudioBlock source(ChannelLayout::Stereo, 4);
    fillWithRamps(source);
    // Bit 1 of the mask stands for channel 1. Its ramp is already in place, so a copy that ignored
    // the mask would show up as samples other than zero.
    source.setInactiveChannels(0b10);

    AudioBlock target(ChannelLayout::Stereo, 4);
    target.resize(2, 1);
    target.copyFrames(source, 2, 1, 100);
    EXPECT_THAT(samplesOf(target, 0), ElementsAre(0, 0, 2, 3));
    EXPECT_THAT(samplesOf(target, 1), ElementsAre(0, 0, 0, 0));
    EXPECT_FALSE(target.isChannelActive(1));

    source.setAllInactive(true);
    target.copyFrames(source, 0, 0, 4);
    EXPECT_FALSE(target.hasAudio());
}

TEST(AudioBlock, OnlyAWholeCopyKeepsAChannelConstantAndMarksFollowTheWindow)
{
    AudioBlock source(ChannelLayout::Mono, 4);
    source.setConstant(0, 0.25f);
    source.timingMarks().add({1, 7});
    // Position 4 lies just behind the last of the four frames, yet the whole copy below still
    // brings this mark along.
    source.timingMarks().add({4, 8});

    AudioBlock target(ChannelLayout::Mono, 4);
    target.copyFrames(source, 0, 0, 4);
    EXPECT_TRUE(target.channelState(0).constant);
    EXPECT_EQ(target.channelState(0).value, 0.25f);
    EXPECT_EQ(target.timingMarks().marks().size(), 2);

    // Only two of the four frames are replaced, so the channel can no longer count as constant.
    // The mark at 1 arrives at 3, and the one at 4 lies outside the window.
    target.copyFrames(source, 0, 2, 2);
    EXPECT_FALSE(target.channelState(0).constant);
    EXPECT_THAT(target.timingMarks().marks(), ElementsAre(testing::FieldsAre(3, 7)));
}

TEST(AudioBlock, StreamFormIsChannelAfterChannelAndComesBack)
{
    AudioBlock written(ChannelLayout::Stereo, 2);
    fillWithRamps(written);
    GP::MemoryStream stream;
    stream.getMemoryStorage().open(GP::StorageMode::ReadWrite, 64, 1.0f);
    written.writeTo(stream);

    std::array<std::uint32_t, 7> words{};
    // Must stop the test on a mismatch, because the copy below reads exactly this many bytes from
    // the buffer.
    ASSERT_EQ(stream.getMemoryStorage().getDataSize(), sizeof words);
    std::memcpy(words.data(), stream.getMemoryStorage().getBuffer(), sizeof words);
    // Three leading words, then the float bits of 1 and 2 for channel 0 and of 11 and 12 for
    // channel 1.
    EXPECT_THAT(words, ElementsAre(1, 2, 2, 0x3F800000, 0x40000000, 0x41300000, 0x41400000));

    // Starts with another layout and more frames, so that the reading itself has to set both.
    AudioBlock read(ChannelLayout::Surround51, 9);
    stream.getStorage()->seek(0, GP::SeekOrigin::Begin);
    ASSERT_TRUE(read.readFrom(stream));
    EXPECT_EQ(read.channelCount(), 2);
    EXPECT_THAT(samplesOf(read, 1), ElementsAre(11, 12));
}

TEST(AudioBlock, AStreamThatCannotBeUsedLeavesTheSamples)
{
    const std::pair<std::array<std::uint32_t, 4>, bool> cases[] = {
        {{2, 1, 1, 0}, true}, {{1, 2, 1, 0}, false}, {{1, 0, 513, 0}, false}, {{1, 0xFFFFFFFF, 512, 0}, false}};
    // The first case shows that an answer of true does not promise new samples: the stream is
    // accepted, and the ramp stays as in the refused cases.
    for (const auto& [words, accepted] : cases) {
        AudioBlock block(ChannelLayout::Mono, 2);
        fillWithRamps(block);
        GP::MemoryStream stream;
        stream.getMemoryStorage().attach(GP::StorageMode::Read, words.data(), sizeof words);
        EXPECT_EQ(block.readFrom(stream), accepted);
        EXPECT_THAT(samplesOf(block, 0), ElementsAre(1, 2));
    }
}

TEST(AudioBlockList, DealsTheHostsChannelsOutInOrder)
{
    std::array<float, 3> samples = {1, 2, 3};
    const std::array host = {&samples[0], &samples[1], &samples[2]};
    AudioBlockList list;
    list.add(ChannelLayout::Stereo);
    list.add(ChannelLayout::Mono);
    // The stereo block takes the first two pointers and the mono block the third, with one frame
    // each.
    list.bind(host.data(), 1, AudioBlock::Direction::Input);
    EXPECT_THAT(samplesOf(list[0], 1), ElementsAre(2));
    EXPECT_THAT(samplesOf(list[1], 0), ElementsAre(3));
}

} // namespace
} // namespace KV::AB

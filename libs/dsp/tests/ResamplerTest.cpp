/*
 * Converts tones whose exact result is known and compares phase, level and frame counts, largely
 * in blocks of changing size. Before a block is converted, outputFramesFor tells how many frames
 * it will yield, and the caller passes that count on to the conversion. Both go by a time base
 * that lives in the resampler and runs on from block to block. One test moves it without
 * converting, and another drives stereo block lists with an inactive channel.
 */
#include "Signals.h"

#include <ab/AudioBlockList.h>
#include <dsp/core/Resampler.h>

#include <gtest/gtest.h>

namespace dsptest {
namespace {

using KV::DSP::Resampler;

Resampler monoResampler(float from, float to, int quality = Resampler::EightPoints)
{
    Resampler resampler;
    resampler.configure(from, to, 1, quality);
    return resampler;
}

Samples convert(Resampler& resampler, Span input, int outputFrames)
{
    Samples output(outputFrames);
    // The arrays of channel pointers are temporaries that last until the end of the full
    // expression, and so for the whole call.
    resampler.processBuffers(std::array{input.data()}.data(), input.size(), std::array{output.data()}.data(),
                             outputFrames, 1);
    return output;
}

TEST(Resampler, ConvertsAToneWithItsLatencyWhateverTheBlockSizes)
{
    struct Case {
        float from, to;
        int quality, latency;
        // In input frames, before rounding. From 96000 to 44100 it is 4 points stretched by the
        // ratio, 4 * 2.1769 = 8.7075, reported as 9. Down by a whole factor it is 8 times that
        // factor: 3 * 8 = 24 from 144 kHz.
        double exactLatency, tolerance;
    };
    const Case cases[] = {
        {48000, 48000, 2, 0, 0.0, 1e-7},  {48000, 96000, 2, 8, 8.0, 1e-4},    {96000, 48000, 2, 16, 16.0, 1e-4},
        {48000, 144000, 2, 8, 8.0, 1e-4}, {144000, 48000, 2, 24, 24.0, 1e-4}, {44100, 48000, 2, 4, 4.0, 1e-3},
        {44100, 48000, 1, 3, 3.0, 1e-4},  {44100, 48000, 0, 2, 2.0, 1e-4},    {96000, 44100, 2, 9, 8.7075, 1e-3},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << test.from << " to " << test.to << ", quality " << test.quality);
        Resampler resampler = monoResampler(test.from, test.to, test.quality);
        EXPECT_EQ(resampler.latencySamples(), test.latency);
        const Samples input = tone(1000.0, 5050, 0.25f, test.from);
        Samples output;
        // The sizes 1 to 100 add up to the 5050 frames of the tone.
        for (int size = 1, done = 0; size <= 100; done += size++) {
            const Samples block = convert(resampler, part(input, done, size), resampler.outputFramesFor(size));
            output.insert(output.end(), block.begin(), block.end());
        }
        // Rounding in single blocks must not add up: after 100 blocks the total may be off by one
        // frame at most.
        ASSERT_NEAR(static_cast<double>(output.size()), 5050.0 * test.to / test.from, 1.0);
        // The first 100 frames are left out because the filter is still filling from silence
        // there.
        for (std::size_t i = 100; i < output.size(); ++i) {
            // Output frame i shows the input as it was exactLatency input frames earlier.
            const double seconds = static_cast<double>(i) / test.to - test.exactLatency / test.from;
            ASSERT_NEAR(output[i], 0.25 * std::sin(2000.0 * std::numbers::pi * seconds), test.tolerance) << i;
        }
    }
}

TEST(Resampler, ThereAndBackGivesAsManyFramesAsWentInWithoutASeam)
{
    for (const auto& [host, internal] : {std::pair{48000.0f, 44100.0f}, {44100.0f, 48000.0f}, {192000.0f, 48000.0f}}) {
        Resampler there = monoResampler(host, internal);
        Resampler back = monoResampler(internal, host);
        const Samples input = tone(1000.0, 8256, 0.25f, host);
        Samples output;
        for (int size = 1, done = 0; size <= 128; done += size++) {
            // The way back is asked for exactly the frames that went in, however many came out in
            // between, so the two time bases have to stay in step.
            const Samples block =
                convert(back, convert(there, part(input, done, size), there.outputFramesFor(size)), size);
            output.insert(output.end(), block.begin(), block.end());
        }
        // A frame lost or doubled at a block edge would give a step steeper than the tone's own.
        EXPECT_LT(largestStep(part(output, 200, 8000)), 1.02f * largestStep(input)) << host;
        EXPECT_NEAR(amplitudeAt(output, 1000.0, host), 0.25, 0.002) << host;
    }
}

// The host layer counts frames without audio where it has none to convert.
TEST(Resampler, CountingFramesMovesTheTimeBaseAsConvertingThemWould)
{
    const std::pair<float, float> ratios[] = {
        {48000.0f, 96000.0f}, {96000.0f, 48000.0f}, {48000.0f, 144000.0f}, {192000.0f, 48000.0f},
        {44100.0f, 48000.0f}, {48000.0f, 44100.0f}, {96000.0f, 44100.0f},  {48000.0f, 48000.0f},
    };
    for (const auto& [from, to] : ratios) {
        SCOPED_TRACE(testing::Message() << from << " to " << to);
        Resampler converting = monoResampler(from, to);
        Resampler counting = monoResampler(from, to);
        const Samples input = tone(1000.0, 20000, 0.25f, from);
        int done = 0;
        for (int block = 0; block < 120; ++block) {
            // Since 97 is prime, the sizes run through 1 to 97 in mixed order before one comes
            // again.
            const int size = 1 + (block * 37) % 97;
            const int frames = converting.outputFramesFor(size);
            ASSERT_EQ(counting.outputFramesFor(size), frames) << block;
            const Samples converted = convert(converting, part(input, done, size), frames);
            if (block < 60) {
                counting.updateFrameCount(size, frames);
            } else {
                // Once the history is full of the same input again, the same phases give the same bits.
                const Samples counted = convert(counting, part(input, done, size), frames);
                // Blocks 60 to 69 refill the history; from 70 on the match must be exact.
                ASSERT_TRUE(block < 70 || converted == counted) << block;
            }
            done += size;
        }
    }
}

TEST(Resampler, KeepsAliasesOutWhenGoingDown)
{
    Resampler resampler = monoResampler(96000.0f, 48000.0f);
    // The output holds nothing above 24 kHz, so 35 kHz would fold down to 48 - 35 = 13 kHz.
    const Samples output = convert(resampler, tone(35000.0, 9600, 1.0f, 96000.0), 4800);
    EXPECT_LT(peak(part(output, 100, 4700)), 1e-3f);
}

TEST(Resampler, SkipsAnInactiveChannelOfABlockListAndForgetsItsPast)
{
    KV::AB::AudioBlockList input, output;
    KV::AB::AudioBlock& source = input.add(KV::AB::ChannelLayout::Stereo);
    KV::AB::AudioBlock& target = output.add(KV::AB::ChannelLayout::Stereo);
    input.resize(32);
    output.resize(64);
    source.setConstant(0, 1.0f);
    source.setConstant(1, 1.0f);
    source.timingMarks().add({.position = 5, .value = 21});
    // Position 40 lies outside the 32 frames, so this mark is dropped. The value of the other
    // doubles with the rate, from 21 to 42.
    source.timingMarks().add({.position = 40, .value = 1});
    Resampler resampler;
    resampler.configure(48000.0f, 96000.0f, 2, Resampler::EightPoints);
    resampler.process(input, output);
    ASSERT_EQ(target.timingMarks().marks().size(), 1u);
    EXPECT_EQ(target.timingMarks().marks()[0].value, 42);

    source.setInactiveChannels(0b10);
    // The 7 is there to show that the target of an inactive channel is left untouched.
    target.setConstant(1, 7.0f);
    resampler.process(input, output);
    EXPECT_EQ(target.channel(1)[0], 7.0f);

    source.setInactiveChannels(0);
    resampler.process(input, output);
    // Channel 0 has run on, and its history is full of ones. Channel 1 starts from an empty
    // history, and with 8 input frames of latency its first output is still 0.
    EXPECT_EQ(target.channel(0)[0], 1.0f);
    EXPECT_EQ(target.channel(1)[0], 0.0f);
    // The channel now climbs from 0 to 1, so the constant state set along with the 7 must be gone.
    EXPECT_FALSE(target.channelState(1).constant);
}

} // namespace
} // namespace dsptest

/*
 * Drives a complete DelayInstance through parameter ids and checks what arrives in the engine, in
 * the sound and in linked parameters. Values go in through set or the constructor's list, and come
 * back through get, the engine's own indices or rendered audio. Each test builds its own instance,
 * so tests share no state, but the order of calls within a test matters because links, tempo and
 * stopping act on what was set before.
 */
#include <support/DelayInstance.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using namespace support;
using KV::DSP::Index;

// clang-format off
constexpr std::pair<const char*, unsigned> engineIndices[] = {
    {"T15", 13}, {"T16", 14}, {"D12", 10}, {"D13", 11}, {"P9", 7}, {"T17", 15}, {"D14", 12}, {"M5", 4}, {"F7", 5},
    {"I1", 0}, {"O2", 1}, {"M67", 89}, {"S71", 90}, {"Q74", 95}, {"S78", 101}, {"Q81", 104}, {"A84", 109}, {"R72", 91},
    {"R75", 96}, {"A77", 100}, {"R82", 105}, {"S85", 110}, {"D73", 92}, {"D76", 97}, {"W79", 102}, {"D83", 106},
    {"M86", 111}, {"S110", 93}, {"S111", 98}, {"W80", 103}, {"S112", 107}, {"D87", 112}, {"L3", 2}, {"H4", 3},
    {"M42", 46}, {"D55", 61}, {"D49", 54}, {"M43", 47}, {"S64", 68}, {"C94", 78}, {"M100", 81}, {"M106", 86},
    {"P56", 62}, {"F50", 55}, {"D44", 48}, {"M65", 69}, {"D88", 72}, {"M107", 87}, {"S58", 64}, {"S52", 57},
    {"S46", 50}, {"M63", 70}, {"S95", 79}, {"S101", 83}, {"R57", 63}, {"R51", 56}, {"R45", 49}, {"R90", 74},
    {"S102", 84}, {"F66", 71}, {"F96", 80}, {"P105", 85}, {"W60", 66}, {"W54", 59}, {"W48", 52}, {"M104", 82},
    {"R89", 73}, {"S18", 16}, {"F19", 17}, {"A20", 18}, {"S28", 26}, {"S31", 29}, {"F29", 27}, {"F32", 30}, {"A30", 28},
    {"A33", 31}, {"P21", 19}, {"P36", 34}, {"P22", 20}, {"P37", 35}, {"L23", 21}, {"P38", 36}, {"W24", 22}, {"W39", 37},
    {"D11", 9}, {"D68", 42}, {"P10", 8}, {"P8", 6}, {"D25", 23}, {"L34", 32}, {"D26", 24}, {"F35", 33}, {"D27", 25},
    {"W92", 76}, {"E69", 44}, {"I70", 43},
};
// clang-format on

std::vector<float> impulse(int blocks)
{
    std::vector<float> signal(blocks * DelayInstance::blockSize);
    signal[0] = 0.5f;
    return signal;
}

// Compares magnitudes, so a negative peak counts too, and returns the first position if several
// are equally loud.
std::ptrdiff_t loudestSample(const std::vector<float>& signal)
{
    return std::ranges::max_element(signal, {}, [](float sample) { return std::abs(sample); }) - signal.begin();
}

TEST(EngineBinding, EachParameterReachesItsOwnIndex)
{
    // Opens the pattern link, which starts closed and would carry a value over to the partner
    // parameter.
    DelayInstance delay({{"A61", 0.0f}});
    for (const auto& [id, index] : engineIndices) {
        const float before = delay.get(id);
        delay.set({{id, 0.8125f}});
        EXPECT_NEAR(delay.engine().getParameter(index), 0.8125f, 1e-6f) << id;
        // Puts the old value back so that a switch changed here cannot affect the parameters
        // checked after it.
        delay.set({{id, before}});
    }
    delay.set({{"F93", 1.0f}});
    // F93 is left out of the table because its engine value differs from its own: 1.0 arrives as
    // about 0.833, while the parameter must still read 1.0.
    EXPECT_FLOAT_EQ(delay.engine().getParameter(Index::FilterMode), 0.83305508f);
    EXPECT_EQ(delay.get("F93"), 1.0f);
}

TEST(EngineBinding, AQuarterOfTheDelayTimesRangeIsAnEchoAfter500Milliseconds)
{
    // The mix is fully wet, so the dry impulse at sample 0 cannot be the loudest. A quarter of
    // 2000 ms is 500 ms, or 24000 samples at 48 kHz, and the peak is expected two samples later.
    DelayInstance delay({{"M5", 1.0f}, {"D12", 0.25f}});
    EXPECT_EQ(loudestSample(delay.play(impulse(250))), 24002);
}

TEST(EngineBinding, ABypassedOrStoppedEffectLeavesTheAudioAlone)
{
    DelayInstance delay({{"M5", 1.0f}});
    delay.audio().setBypassed(true);
    EXPECT_EQ(delay.play(impulse(2)), impulse(2));

    delay.audio().setBypassed(false);
    // The stop is not immediate: seven more blocks are still processed and the eighth completes
    // it. Only then does audio pass through unchanged.
    delay.component.stopProcessing(true);
    EXPECT_NE(delay.play(impulse(7)), impulse(7));
    EXPECT_FALSE(delay.component.isProcessingStopped());
    delay.play(impulse(1));
    EXPECT_TRUE(delay.component.isProcessingStopped());
    EXPECT_EQ(delay.play(impulse(2)), impulse(2));
}

TEST(EngineBinding, ThePatternLinkStartsClosedAndEachSwitchCopiesFromItsOwnSide)
{
    DelayInstance delay;
    EXPECT_EQ(delay.get("A61"), 1.0f);
    EXPECT_EQ(delay["B62"].getNormalizedDefault(), 0.0f);
    delay.set({{"S31", 0.3f}});
    EXPECT_EQ(delay.get("S28"), 0.3f);

    for (const auto& [link, kept] : {std::pair{"A61", 0.1f}, {"B62", 0.9f}}) {
        // The link has to be opened before the two sides can differ. Side A then holds 0.1 and
        // side B 0.9, so the value left after closing tells which side was copied: A61 keeps 0.1
        // and B62 keeps 0.9.
        delay.set({{"B62", 0.0f}, {"S28", 0.1f}, {"F29", 0.1f}, {"A30", 0.1f}});
        delay.set({{"S31", 0.9f}, {"F32", 0.9f}, {"A33", 0.9f}});
        EXPECT_EQ(delay.get("S28"), 0.1f);
        delay.set({{link, 1.0f}});
        for (const char* id : {"S28", "F29", "A30", "S31", "F32", "A33"})
            EXPECT_EQ(delay.get(id), kept) << link << ' ' << id;
    }
}

TEST(EngineBinding, ThePitchLinkCopiesLeftToRightAndThenMovesBoth)
{
    DelayInstance delay({{"S101", 0.25f}, {"S102", 0.75f}});
    EXPECT_EQ(delay.get("S101"), 0.25f);
    delay.set({{"S103", 1.0f}});
    EXPECT_EQ(delay.get("S102"), 0.25f);
    delay.set({{"S102", 1.0f}});
    EXPECT_EQ(delay.get("S101"), 1.0f);
}

TEST(EngineBinding, ANoteThatIsTooLongIsShortenedInTheParameterToo)
{
    DelayInstance delay({{"T15", 0.0f}});
    // At 30 BPM a quarter note lasts 2 seconds, so the requested 2/1 would take 16 seconds and the
    // expected 1/2 takes 4. The tempo must be set before the note for the limit to apply.
    delay.audio().getEffect().setTempo(30.0);
    delay.set({{"D12", 1.0f}});
    float stored = 0.0f;
    delay["D12"].getValue(stored);
    EXPECT_EQ(delay["D12"].valueText(stored), "1/2");
    // The shortening must not reach the host as an edit.
    EXPECT_TRUE(delay.host.edits.empty());
}

TEST(EngineBinding, TheMetersShowTheLouderChannelWhileTheEffectRuns)
{
    DelayInstance delay;
    EXPECT_EQ(delay.get("I108"), 0.0f);
    for (int block = 0; block < 20; ++block) {
        std::vector<float> left(DelayInstance::blockSize, 0.01f);
        std::vector<float> right(DelayInstance::blockSize, 0.5f);
        delay.processBlock(left.data(), right.data());
    }
    // A level of 0.5 is -6.02 dB, placed on a scale that starts at -60 dB and spans 66 dB, which
    // gives about 0.818. The left channel's 0.01, at -40 dB, would give only about 0.30.
    const float minusSixDecibels = (60.0f - 6.02f) / 66.0f;
    EXPECT_NEAR(delay.get("I108"), minusSixDecibels, 0.005f);
    EXPECT_NEAR(delay.get("O109"), minusSixDecibels, 0.005f);
    delay.component.stopProcessing(false);
    EXPECT_EQ(delay.get("I108"), 0.0f);
}

} // namespace

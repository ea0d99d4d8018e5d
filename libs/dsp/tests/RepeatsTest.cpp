/*
 * Sends impulses, noise and tones through EngineRig and checks at which frame and how loud the
 * echoes come out. The impulse tests reduce an output to a sparse map of spikes, so a missing echo
 * fails as much as an extra one. Expected positions are the delay time in frames plus 2 frames for
 * a way through the line, or 3 where the way leads round the feedback: 24002, then 24002 + 24003 =
 * 48005. Where settings change within a test, silence is played before the next impulse, so that
 * times settle and older echoes have gone.
 */
#include "EngineRig.h"

#include <gtest/gtest.h>

#include <map>

namespace dsptest {
namespace {

/// Heights by position.
using Spikes = std::map<int, float>;

void expectSpikes(Span samples, const Spikes& expected)
{
    Spikes found;
    // Stopping at 20 spikes keeps the failure message short when the output is full of sound.
    for (int i = 0; i < static_cast<int>(samples.size()) && found.size() < 20; ++i) {
        // The negated comparison also takes in NaN, for which a plain test against the threshold
        // would be false.
        if (!(std::abs(samples[i]) < 1e-6f))
            found[i] = samples[i];
    }
    ASSERT_EQ(found.size(), expected.size()) << testing::PrintToString(found);
    // The counts can agree while the positions differ. Looking up a missing position then inserts
    // 0, and the height check fails.
    for (const auto& [position, height] : expected)
        EXPECT_NEAR(found[position], height, 1e-4f) << "at " << position << " in " << testing::PrintToString(found);
}

// At this setting each trip round the loop multiplies by 0.6: 1, 0.6, 0.36.
const Settings halfFeedback{{Index::Feedback, 0.5f}};
// Full scale is 2 s, so A lasts 4800 frames and B 12000. In series the second echo stands at 4802
// + 12002 = 16804.
const Settings dual{{Index::Dual, 1.0f}, {Index::DelayTimeA, 0.05f}, {Index::DelayTimeB, 0.125f}};

TEST(Repeats, TheDefaultsGiveTheDrySignalAndOneRepeat)
{
    // Half a second is 24000 frames here and 22050 at 44.1 kHz. A second repeat would fall near
    // 48005, well inside the run, so its absence shows that the defaults feed nothing back.
    const Audio output = EngineRig().play(impulse(60000));
    expectSpikes(output.left, {{0, 1.00002f}, {24002, 1.00002f}});
    EXPECT_EQ(output.left, output.right);
    expectSpikes(EngineRig({}, 44100.0f).play(impulse(60000)).left, {{0, 1.00002f}, {22052, 1.00002f}});
}

TEST(Repeats, LandWhereThePatternAndTheRoutingPutThem)
{
    struct Case {
        const char* name;
        Settings settings;
        // The run has to end before the first echo that the lists leave out. With feedback the
        // fourth would come at 96011, past the 80000 frames.
        int frames;
        // Hard panning raises one side from 1 to 2, and a width of zero averages the sides back to
        // 1.
        Spikes left;
        // A case without heights of its own for the right takes those of the left, which relies on
        // left being declared first.
        Spikes right = left;
    };
    // Shuffle stretches the first of two 14400-frame steps to 19200 and cuts the second to 9600,
    // so a pair still lasts 28800. Feel at 0 moves echoes 6000 frames earlier; a delay of 2400
    // frames stops at zero and keeps just the fixed 2. An accent halves what is heard but not what
    // is fed back: the second echo drops from 0.6 to 0.3, yet the third is still 0.36. With the
    // feedback balance at 1, A gets no feedback, so nothing comes at 9605.
    const Case cases[] = {
        {"feedback", halfFeedback, 80000, {{24002, 1.0f}, {48005, 0.6f}, {72008, 0.36f}}},
        {"ping-pong",
         halfFeedback + Settings{{Index::PingPong, 1.0f}},
         80000,
         {{24002, 1.0f}, {72007, 0.6f}},
         {{48004, 1.0f}}},
        {"ping-pong reversed",
         {{Index::PingPong, 1.0f}, {Index::PingPongReverse, 1.0f}},
         50000,
         {{48004, 1.0f}},
         {{24002, 1.0f}}},
        {"shuffle",
         halfFeedback + delayMs(300.0f) + Settings{{Index::Shuffle, 1.0f}},
         60000,
         {{19202, 1.0f}, {28804, 0.6f}, {48007, 0.36f}, {57609, 0.216f}}},
        {"early feel", {{Index::Feel, 0.0f}}, 30000, {{18002, 1.0f}}},
        {"feel never comes before the input", delayMs(50.0f) + Settings{{Index::Feel, 0.0f}}, 3000, {{2, 1.0f}}},
        {"accent on the first",
         halfFeedback + delayMs(100.0f) + Settings{{Index::Accent, 0.75f}},
         15000,
         {{4802, 1.0f}, {9604, 0.3f}, {14407, 0.36f}}},
        {"accent on the second",
         halfFeedback + delayMs(100.0f) + Settings{{Index::Accent, 0.25f}},
         15000,
         {{4802, 0.5f}, {9604, 0.6f}, {14407, 0.18f}}},
        {"offset", {{Index::StereoOffset, 1.0f}}, 30000, {{23402, 1.0f}}, {{24602, 1.0f}}},
        {"serial", dual, 20000, {{4802, 1.0f}, {16804, 1.0f}}},
        {"parallel, panned apart",
         dual + Settings{{Index::SerialParallel, 1.0f}, {Index::PanA, 0.0f}, {Index::PanB, 1.0f}},
         20000,
         {{4802, 2.0f}},
         {{12002, 2.0f}}},
        {"parallel, balanced toward B",
         dual + halfFeedback +
             Settings{{Index::SerialParallel, 1.0f}, {Index::LevelBalance, 0.75f}, {Index::FeedbackBalance, 1.0f}},
         25000,
         {{4802, 0.5f}, {12002, 1.0f}, {24005, 0.6f}}},
        {"panned, then made mono", {{Index::PanWet, 0.0f}, {Index::Width, 0.0f}}, 25000, {{24002, 1.0f}}},
        {"the longest note at its longest",
         {{Index::TimeMode, 0.0f}, {Index::DelayTime, 1.0f}, {Index::Shuffle, 1.0f}, {Index::Feel, 1.0f}},
         270000,
         {{262002, 1.0f}}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const Audio output = EngineRig(wetOnly + test.settings).play(impulse(test.frames));
        expectSpikes(output.left, test.left);
        expectSpikes(output.right, test.right);
    }
}

TEST(Repeats, StayExactAfterTheLineHasWrappedRound)
{
    const Samples input = noise(300000);
    const Samples output = EngineRig(wetOnly).play(input).left;
    // The difference ends with the shorter span, so the delayed frames are held against the first
    // 275000 of the input.
    EXPECT_LT(peak(difference(part(output, 24002, 275000), input)), 1e-4f);
}

TEST(Repeats, ComeBandLimitedThroughTheResamplersAtHighRates)
{
    struct Case {
        float sampleRate;
        // Wet is half a second plus the dry latency plus 2 internal frames: at 192 kHz, 96000 + 64
        // + 2 * 4 = 96072.
        int dry, wet;
    };
    for (const Case test :
         {Case{96000.0f, 32, 48036}, {88200.0f, 32, 44136}, {192000.0f, 64, 96072}, {176400.0f, 64, 88272}}) {
        const Samples output = EngineRig({}, test.sampleRate).play(impulse(100000)).left;
        EXPECT_EQ(peakPosition(part(output, 0, 1000)), test.dry) << test.sampleRate;
        EXPECT_EQ(peakPosition(part(output, 1000, 99000)) + 1000, test.wet) << test.sampleRate;
        // The stretch ends 200 frames before the echo, clear of the ringing round both peaks.
        EXPECT_LT(peak(part(output, 200, test.wet - 400)), 1e-6f);
    }
    // A tenth of a second is too short for the echo, so the dry tone is measured alone. Its image
    // would lie at 48000 - 15000 = 33000 Hz.
    const Samples passed = EngineRig({}, 96000.0f).play(tone(15000.0, 9600, 0.25f, 96000.0)).left;
    EXPECT_NEAR(amplitudeAt(passed, 15000.0, 96000.0), 0.25, 0.001);
    EXPECT_LT(amplitudeAt(passed, 33000.0, 96000.0), 1e-4);
}

TEST(Latency, IsHowLateTheDrySignalComesAtEveryRate)
{
    // Down by a factor L, the sinc spans 16 L host frames; up again, 16 internal frames of L host frames each. Both are
    // symmetric, so each way delays by half its span.
    struct Case {
        float sampleRate;
        unsigned latency;
    };
    // With L = 3 at 144 kHz, each way delays by 24 host frames, which makes 48.
    constexpr Case cases[] = {{44100.0f, 0},   {48000.0f, 0},   {64000.0f, 0},   {88200.0f, 32},  {96000.0f, 32},
                              {144000.0f, 48}, {176400.0f, 64}, {192000.0f, 64}, {384000.0f, 128}};
    for (const Case test : cases) {
        EngineRig rig({{Index::Mix, 0.0f}}, test.sampleRate);
        EXPECT_EQ(rig.engine.getLatency(), test.latency) << test.sampleRate;
        EXPECT_EQ(peakPosition(rig.play(impulse(1000)).left), static_cast<int>(test.latency)) << test.sampleRate;
    }
    KV::DSP::FXFDelay released;
    released.prepare(96000.0f, blockSize);
    released.release();
    EXPECT_EQ(released.getLatency(), 0u);
}

TEST(Repeats, DoNotDependOnWhereTheBlocksAreCut)
{
    const Settings busy = halfFeedback + delayMs(30.0f) + style(DelayStyle::TapeEcho) + effect(ModulationMode::Phaser);
    for (const float sampleRate : {48000.0f, 96000.0f, 144000.0f, 192000.0f}) {
        const Audio whole = EngineRig(busy, sampleRate).play(noise(12000));
        // The comparison is exact, and a new engine is needed for each run because state carries
        // on from one play to the next.
        for (const int piece : {1, 37})
            EXPECT_TRUE(EngineRig(busy, sampleRate).play(noise(12000), piece) == whole) << sampleRate << ", " << piece;
    }
}

TEST(Repeats, FollowTheTempoOnceTheTimeIsANote)
{
    EngineRig rig(wetOnly + delayMs(480.0f));
    const auto repeatAfterSettling = [&] {
        rig.play(silence(rate));
        return peakPosition(rig.play(impulse(rate)).left);
    };
    rig.set({{Index::TimeMode, 0.0f}});
    EXPECT_EQ(rig.engine.getParameter(Index::DelayTime), 0.5625f);
    // The 480 ms have turned into a note that lasts 0.5 s at 120 BPM. At 150 BPM the same note
    // lasts 0.4 s, or 19200 frames.
    EXPECT_EQ(repeatAfterSettling(), 24002);

    rig.engine.setTempo(150.0);
    EXPECT_EQ(repeatAfterSettling(), 19202);

    rig.set({{Index::HostSync, 0.0f}, {Index::ManualTempo, 1.0f}});
    // This tempo is not heard while the manual one rules, but it is kept and read back once the
    // sync is on again.
    rig.engine.setTempo(60.0);
    EXPECT_EQ(rig.engine.getParameter(Index::Tempo), 300.0f);
    EXPECT_EQ(repeatAfterSettling(), 9602);

    // The time taken over is the one last heard, 60 / 300 = 0.2 s or 0.1 of full scale, not the 1
    // s that the note would last at 60 BPM.
    rig.set({{Index::TimeMode, 1.0f}, {Index::HostSync, 1.0f}});
    EXPECT_EQ(rig.engine.getParameter(Index::Tempo), 60.0f);
    EXPECT_FLOAT_EQ(rig.engine.getParameter(Index::DelayTime), 0.1f);
    EXPECT_EQ(repeatAfterSettling(), 9602);
}

TEST(Repeats, AreBroughtForwardByTheShiftersLatencyOnlyWhileItShifts)
{
    // Mode B has grains of one length. An octave down, the nearer tap is up to half of 147 ms behind.
    const Settings shifting = wetOnly + Settings{{Index::PitchShifterMode, 0.5f},
                                                 {Index::PitchShifterInLoop, 1.0f},
                                                 {Index::PitchShiftLeft, 0.0f},
                                                 {Index::PitchShiftRight, 0.0f},
                                                 {Index::PitchShifterMix, 0.0f}};
    EngineRig rig(shifting + effect(ModulationMode::PitchShifter));
    rig.play(silence(rate));
    const int early = peakPosition(rig.play(impulse(rate)).left);
    // Half of 147 ms is 3528 frames, hence the limit of 3600.
    EXPECT_GT(early, 24002 - 3600);
    EXPECT_LT(early, 23900);

    rig.set(effect(ModulationMode::None));
    rig.play(silence(rate));
    EXPECT_EQ(peakPosition(rig.play(impulse(rate)).left), 24002);
}

TEST(Repeats, OfAPatternTakeANewTimeInMicroPitcherWhateverThePitchShiftersMode)
{
    EngineRig rig(wetOnly + effect(ModulationMode::MicroPitcher) +
                  Settings{{Index::PitchShifterMode, 1.0f}, {Index::MicroPitcherMix, 0.0f}, {Index::Shuffle, 1.0f}});
    rig.set(delayMs(300.0f));
    rig.play(silence(rate));
    EXPECT_EQ(peakPosition(rig.play(impulse(rate)).left), 19202);
}

} // namespace
} // namespace dsptest

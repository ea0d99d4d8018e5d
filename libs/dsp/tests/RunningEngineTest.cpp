/*
 * Disturbs an engine while it plays and checks that the output stays bounded, free of clicks and
 * repeatable. A typical test fills the delay line, changes settings or the lifecycle state, and
 * then measures what follows, in some cases against a second rig that was spared the disturbance.
 * A rig keeps its state between plays, so positions count from the start of the latest play and
 * earlier blocks have to be subtracted. Processing is stopped before a reset or release and
 * started again before the next audio. The last test edits from a second thread.
 */
#include "EngineRig.h"

#include <gtest/gtest.h>
#include <support/RealtimeGuard.h>

#include <atomic>
#include <cstring>
#include <limits>
#include <random>
#include <thread>

namespace dsptest {
namespace {

/// The output limiter clips here.
constexpr float ceiling = 5.0f;
constexpr float infinity = std::numeric_limits<float>::infinity();
constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();

// From 0 to 4: single, ping-pong, ping-pong reversed, dual in series, dual in parallel. All four
// switches are written for any number, so a routing also undoes the one before it.
Settings routing(int number)
{
    return {{Index::PingPong, number == 1 || number == 2},
            {Index::PingPongReverse, number == 2},
            {Index::Dual, number >= 3},
            {Index::SerialParallel, number == 4}};
}

void expectOneRepeatAt(EngineRig& rig, int position)
{
    const Samples output = rig.play(impulse(position + 100)).left;
    EXPECT_NEAR(output[position], 1.0f, 1e-3f);
    // This covers frames 1 to position - 1. Frame 0 is left out because the dry impulse sounds
    // there unless the rig is wet only.
    EXPECT_LT(peak(part(output, 1, position - 1)), 1e-3f);
}

// The parameter is the number of a delay style.
class EveryRoutingAndEffect : public testing::TestWithParam<int> {};

TEST_P(EveryRoutingAndEffect, StaysBoundedAtFullFeedbackWithoutTheHeapOrALock)
{
    EngineRig rig(delayMs(20.0f) + Settings{{Index::Feedback, 1.0f},
                                            {Index::ShuffleB, 0.5f},
                                            {Index::PitchShiftLeft, 0.8f},
                                            {Index::PitchShifterMode, 1.0f}});
    const Audio input = noise(60 * blockSize);
    Audio audio = input;
    // The remainder picks the effect and the quotient the routing, so all effects are run through
    // before the routing moves on. One engine plays them all, and each combination inherits a line
    // still full from the last.
    for (int number = 0; number < 5 * KV::DSP::modulationModeCount; ++number) {
        const Settings change = style(static_cast<DelayStyle>(GetParam())) +
                                routing(number / KV::DSP::modulationModeCount) +
                                effect(static_cast<ModulationMode>(number % KV::DSP::modulationModeCount)) +
                                Settings{{Index::PitchShifterInLoop, number % 3 == 0},
                                         {Index::ChorusInLoop, number % 3 == 0},
                                         {Index::ModulationRouting, number % 5 == 0}};
        // Playing in place overwrites the audio, so the noise is put back. This and building the
        // change come before the guard, because their heap use would count.
        audio = input;
        const support::RealtimeGuard guard;
        rig.set(change);
        rig.engine.setTempo(100.0 + number);
        rig.playInPlace(audio);
        ASSERT_EQ(guard.heapCalls() + guard.lockCalls(), 0u) << number;
        // NaN fails here as well: peak passes it on, and a comparison with it is false.
        ASSERT_LE(peak(audio.left), ceiling) << number;
        ASSERT_LE(peak(audio.right), ceiling) << number;
        // By block 50 something must be heard, since an engine that had gone mute would pass the
        // limits above.
        ASSERT_GT(peak(part(audio.left, 50 * blockSize, blockSize)), 0.001f) << number;
    }
}

INSTANTIATE_TEST_SUITE_P(InStyle, EveryRoutingAndEffect, testing::Range(0, KV::DSP::delayStyleCount));

TEST(RunningEngine, SurvivesRandomAutomationAtAnyRate)
{
    // A fixed seed gives the same changes in each run, so a failing round can be repeated.
    std::mt19937 random(7);
    for (const float sampleRate : {8000.0f, 44100.0f, 64000.0f, 192000.0f}) {
        EngineRig rig({}, sampleRate);
        for (int round = 0; round < 150; ++round) {
            for (int change = 0; change < 12; ++change) {
                // From -0.2 to 1.199, past both ends of the range from 0 to 1. The index below
                // goes up to two past the last parameter.
                const float value = static_cast<float>(random() % 1400) / 1000.0f - 0.2f;
                rig.engine.setParameter(random() % (KV::DSP::indexCount + 2), value);
            }
            // The length can also come out as 0, which makes an empty block.
            const Audio output = rig.play(noise(static_cast<int>(random() % 3000), 1.0f));
            ASSERT_LE(peak(output.left) + peak(output.right), 2.0f * ceiling) << sampleRate << ", round " << round;
        }
    }
}

// Stricter than the comparison of Audio, as it tells 0 from -0, while NaNs with the same bits
// count as equal.
bool sameBits(const Audio& first, const Audio& second)
{
    const auto same = [](const Samples& a, const Samples& b) {
        // The sizes are compared first, so that memcmp reads no further than both vectors reach.
        return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
    };
    return same(first.left, second.left) && same(first.right, second.right);
}

// A block in which nothing moves takes a path of its own, and with the plainest settings one that the compiler has
// trimmed. Group B's own feedback goes unheard while the balance shares the feedback out; moving it keeps the other
// engine on the general path, sample by sample.
TEST(RunningEngine, PlaysTheSameBitsWhileItsSettingsHoldStillAsWhileTheyMove)
{
    using enum Index;
    const Settings cases[] = {
        {},
        routing(1),
        style(DelayStyle::Analogue) + routing(2),
        style(DelayStyle::TapeEcho) + effect(ModulationMode::Chorus),
        style(DelayStyle::VintageDigital) + routing(3) + effect(ModulationMode::Phaser),
        style(DelayStyle::Diffusion) + routing(4),
        effect(ModulationMode::Flanger) + Settings{{ModulationRouting, 1.0f}},
        effect(ModulationMode::Filter) + Settings{{FilterInLoop, 0.0f}, {ModulationRouting, 1.0f}},
        Settings{{ModernSaturation, 0.4f}, {Shuffle, 0.3f}},
        effect(ModulationMode::PitchShifter) + Settings{{PitchShifterMode, 1.0f}, {PitchShifterInLoop, 1.0f}},
    };
    for (std::size_t number = 0; number < std::size(cases); ++number) {
        const Settings settings = delayMs(30.0f) + Settings{{Feedback, 0.6f}, {ModernDepth, 0.5f}} + cases[number];
        EngineRig still(settings);
        EngineRig moving(settings);
        // The sides get different noise, so channels that were mixed up would change the bits.
        const Audio start{noise(rate / 4, 0.5f, 3), noise(rate / 4, 0.5f, 4)};
        ASSERT_TRUE(sameBits(still.play(start), moving.play(start))) << number;
        for (int block = 0; block < 40; ++block) {
            // The value alternates so that there is a new change to follow in each block.
            moving.set({{FeedbackB, block % 2 == 0 ? 0.2f : 0.3f}});
            // With no input on the right, what is heard there comes from repeats or crosses over
            // from the left.
            const Audio input{noise(blockSize, 0.5f, 5 + block), silence(blockSize)};
            const Audio heard = still.play(input);
            // Without this, two engines that are both silent would pass.
            ASSERT_GT(peak(heard.right), 0.001f) << number;
            ASSERT_TRUE(sameBits(heard, moving.play(input))) << number << ", block " << block;
        }
    }
}

TEST(RunningEngine, TreatsWhatIsNoNumberAsSilence)
{
    Samples broken = noise(4800);
    Samples mended = broken;
    // The last value is finite, below the float maximum of about 3.4e38, but it is expected to
    // count as silence too.
    for (const auto& [position, value] :
         {std::pair{100, notANumber}, {200, infinity}, {300, -infinity}, {400, 3e38f}}) {
        broken[position] = value;
        mended[position] = 0.0f;
    }
    for (int number = 0; number < KV::DSP::modulationModeCount; ++number) {
        const Settings settings = delayMs(25.0f) + style(static_cast<DelayStyle>(number % KV::DSP::delayStyleCount)) +
                                  effect(static_cast<ModulationMode>(number)) + Settings{{Index::Feedback, 0.7f}};
        EXPECT_TRUE(EngineRig(settings).play(broken) == EngineRig(settings).play(mended)) << number;
        // At 96 kHz the output is held to the ceiling, not compared with that of the mended input.
        EXPECT_LE(peak(EngineRig(settings, 96000.0f).play(broken).left), ceiling) << number;
    }
}

TEST(RunningEngine, IgnoresUnusableTemposPositionsAndValues)
{
    // With the phaser synced and the time given as a note, a bad tempo or position that got
    // through would be heard.
    const Settings synced = effect(ModulationMode::Phaser) +
                            Settings{{Index::PhaserSync, 1.0f}, {Index::TimeMode, 0.0f}, {Index::DelayTime, 0.2f}};
    EngineRig rig(synced);
    for (const float bad : {0.0f, -120.0f, notANumber, infinity})
        rig.engine.setTempo(bad);
    rig.engine.setPosition(notANumber, true);
    rig.engine.setParameter(Index::Mix, notANumber);
    EXPECT_EQ(rig.engine.getParameter(Index::Tempo), 120.0f);
    // The reference is a new engine that has seen none of the unusable calls.
    EXPECT_TRUE(rig.play(noise(9600)) == EngineRig(synced).play(noise(9600)));

    // These are positive and finite, so they are not among the refused kinds above; the output
    // just has to stay bounded.
    for (const double extreme : {1e-300, 999999.0}) {
        rig.engine.setTempo(extreme);
        EXPECT_LE(peak(rig.play(noise(4800)).left), ceiling);
    }
}

TEST(RunningEngine, FadesOutForAStyleSwitchAndDropsTheRepeats)
{
    EngineRig rig;
    const Samples level(12 * blockSize, 0.5f);
    rig.play(level);
    rig.set(style(DelayStyle::Diffusion));
    const Samples fading = rig.play(Samples(24 * blockSize, 0.5f)).left;
    // By block 10 the fade has reached exact silence, and by the end of block 24 the dry level is
    // back.
    EXPECT_EQ(fading[10 * blockSize], 0.0f);
    EXPECT_NEAR(fading.back(), 0.5f, 1e-4f);
    // Steps this small spread a fade from 0.5 over at least 250 frames. In the silence that
    // follows, the first repeat is due 14 blocks early, at 24000 - 14 * 128 = 22208, for the input
    // since block 10. Anything kept from before the switch would show from about 19400.
    EXPECT_LT(largestStep(fading), 0.002f);
    // Only what came in after the switch is repeated.
    EXPECT_EQ(peak(part(rig.play(silence(rate)).left, 0, 24000 - 14 * blockSize)), 0.0f);
}

TEST(RunningEngine, KeepsTheRepeatsIfASwitchIsTakenBackDuringItsFade)
{
    EngineRig rig(wetOnly);
    rig.play(impulse(blockSize));
    rig.set(style(DelayStyle::TapeEcho));
    // Three blocks end inside the fade. The switch has to be taken back before the fade is over,
    // because completing it empties the line.
    rig.play(silence(3 * blockSize));
    rig.set(style(DelayStyle::Modern));
    // Four blocks have passed since the impulse, so its repeat comes at 24002 - 512 = 23490 of
    // this play.
    EXPECT_NEAR(rig.play(silence(rate)).left[24002 - 4 * blockSize], 1.0f, 1e-4f);
}

TEST(RunningEngine, RampsLevelsAndPatternsWithoutClicks)
{
    EngineRig rig(delayMs(100.0f));
    // A cycle lasts 480 frames, and the plays hold whole cycles, so restarting the tone adds no
    // step of its own.
    rig.play(tone(100.0, rate));
    for (const Settings& change :
         {Settings{{Index::OutputLevel, 0.5f}, {Index::Feedback, 0.5f}}, Settings{{Index::Shuffle, 0.5f}},
          Settings{{Index::Shuffle, 0.0f}}, Settings{{Index::LowCut, 0.5f}, {Index::Mix, 1.0f}}}) {
        rig.set(change);
        // The tone alone steps by up to 0.0033, and by about twice that together with its repeat,
        // which leaves little room for a jump.
        EXPECT_LT(largestStep(rig.play(tone(100.0, rate / 2)).left), 0.01f);
    }
}

TEST(RunningEngine, TakesChangesMadeInBypass)
{
    // In bypass the component keeps the control blocks going, without audio.
    EngineRig rig(wetOnly + style(DelayStyle::TapeEcho));
    rig.set(style(DelayStyle::Modern) + Settings{{Index::Feedback, 0.5f}});
    // The style switch and the new feedback have to get through on control blocks alone.
    for (int block = 0; block < 100; ++block)
        rig.engine.processControl();
    rig.play(silence(4800));
    const Samples output = rig.play(impulse(50000)).left;
    EXPECT_NEAR(output[24002], 1.0f, 1e-3f);
    // The second repeat shows that the feedback has arrived as well as the style.
    EXPECT_NEAR(output[48005], 0.6f, 1e-3f);
}

TEST(RunningEngine, ShowsWhereTheLastFrameOfABlockStandsToTheThresholdWithoutDucking)
{
    EngineRig rig(wetOnly);
    Samples loudAtTheEnd(blockSize, 0.0f);
    loudAtTheEnd.back() = 0.8f;
    rig.play(loudAtTheEnd);
    EXPECT_EQ(rig.engine.getParameter(Index::DuckerState), 1.0f);
    EXPECT_EQ(rig.engine.getParameter(Index::DuckerGain), 1.0f);

    // The mirror case: 127 loud frames do not count once the last one is quiet.
    Samples quietAtTheEnd(blockSize, 0.8f);
    quietAtTheEnd.back() = 0.0f;
    rig.play(quietAtTheEnd);
    EXPECT_EQ(rig.engine.getParameter(Index::DuckerState), 0.0f);
}

TEST(RunningEngine, DucksTheRepeatsInSingleModeOnly)
{
    const Settings ducking =
        wetOnly + delayMs(10.0f) + Settings{{Index::DuckerAmount, 0.5f}, {Index::DuckerRelease, 0.0f}};
    EngineRig rig(ducking);
    // An amount of 0.5 stands for 30 dB out of 60, and 10^(-30/20) = 0.031623. The same share is
    // read back as the reduction.
    EXPECT_NEAR(rig.play(Samples(4800, 0.8f)).left.back(), 0.8f * 0.031623f, 1e-4f);
    EXPECT_EQ(rig.engine.getParameter(Index::DuckerState), 1.0f);
    EXPECT_NEAR(rig.engine.getParameter(Index::DuckerReduction), 0.5f, 1e-3f);

    // Below the threshold, 5 % of the 30 dB are left after 200 ms.
    rig.play(Samples(9600, 0.4f));
    EXPECT_EQ(rig.engine.getParameter(Index::DuckerState), 0.0f);
    // 5 % of 30 dB is 1.5 dB.
    EXPECT_NEAR(rig.engine.getParameter(Index::DuckerGainDb), -1.5f, 0.01f);

    // In parallel both groups play at full level, 0.8 + 0.8 = 1.6. If the ducker worked here, the
    // sum would be lower.
    EXPECT_NEAR(EngineRig(ducking + routing(4)).play(Samples(4800, 0.8f)).left.back(), 1.6f, 1e-3f);
}

TEST(RunningEngine, MetersShowEachChannelAfterItsGain)
{
    EngineRig rig({{Index::Mix, 0.0f}, {Index::OutputLevel, 1.0f}});
    // The reading before there has been audio.
    EXPECT_EQ(rig.engine.getParameter(Index::InputMeterLeft), -100.0f);
    // 0.1 is -20 dB and 0.01 is -40 dB, whatever the sign. The full output level adds 12 dB, which
    // makes -8 and -28.
    rig.play({Samples(480, 0.1f), Samples(480, -0.01f)});
    EXPECT_NEAR(rig.engine.getParameter(Index::InputMeterLeft), -20.0f, 0.01f);
    EXPECT_NEAR(rig.engine.getParameter(Index::InputMeterRight), -40.0f, 0.01f);
    EXPECT_NEAR(rig.engine.getParameter(Index::OutputMeterLeft), -8.0f, 0.01f);
    rig.play(silence(7200));
    // In 7200 frames, or 150 ms, the meter falls by a factor of e, which is 8.686 dB.
    EXPECT_NEAR(rig.engine.getParameter(Index::OutputMeterRight), -28.0f - 8.686f, 0.01f);
}

TEST(EngineLifecycle, AResetLeavesNothingBehind)
{
    for (const DelayStyle choice : {DelayStyle::Modern, DelayStyle::VintageDigital, DelayStyle::Diffusion}) {
        EngineRig rig(style(choice) + delayMs(50.0f) + effect(ModulationMode::FreqShifter) +
                          Settings{{Index::Feedback, 0.8f}},
                      96000.0f);
        rig.play(noise(20000));
        rig.engine.stopProcessing();
        rig.engine.reset();
        rig.engine.startProcessing();
        // The limit is exact zero, so the smallest remainder in the line, a filter or the
        // resamplers that 96 kHz brings in would fail.
        EXPECT_EQ(peak(rig.play(silence(20000)).left), 0.0f);
    }
}

TEST(EngineLifecycle, SettingsOutlastAReleaseAndARateChange)
{
    EngineRig rig(wetOnly + delayMs(100.0f), 44100.0f);
    rig.engine.stopProcessing();
    rig.engine.release();
    rig.engine.prepare(44100.0f, blockSize);
    rig.engine.startProcessing();
    // A tenth of a second is 4410 frames at this rate, plus the 2 fixed ones.
    expectOneRepeatAt(rig, 4412);
    // Here the rate changes on a running engine, with neither a stop nor a release before it.
    rig.engine.prepare(48000.0f, blockSize);
    expectOneRepeatAt(rig, 4802);

    rig.engine.initialize();
    // Initializing does away with the settings of the rig: the wet mix is gone, and the tempo is
    // 100.
    EXPECT_EQ(rig.engine.getParameter(Index::Mix), 0.0f);
    EXPECT_EQ(rig.engine.getParameter(Index::Tempo), 100.0f);
}

TEST(EngineLifecycle, StoppingCompletesAWaitingSwitch)
{
    EngineRig rig(wetOnly + style(DelayStyle::Analogue));
    rig.set(style(DelayStyle::Modern) + delayMs(100.0f));
    // Two blocks are not enough for the fade, so the switch is still waiting when processing
    // stops.
    rig.play(silence(2 * blockSize));
    rig.engine.stopProcessing();
    rig.engine.startProcessing();
    expectOneRepeatAt(rig, 4802);
}

TEST(EngineThreads, AnotherThreadMaySetAndReadWhileAudioRunsStopsAndStarts)
{
    EngineRig rig;
    std::atomic<bool> editing = true;
    std::thread editor([&] {
        std::mt19937 random(3);
        for (int change = 0; change < 3000; ++change) {
            rig.engine.setParameter(random() % KV::DSP::indexCount, static_cast<float>(random() % 101) / 100.0f);
            EXPECT_FALSE(std::isnan(rig.engine.getParameter(random() % KV::DSP::indexCount)));
            EXPECT_FALSE(rig.engine.rateText(Index::FilterRate, 0.5f).empty());
            std::this_thread::yield();
        }
        // The last edit puts known values over the random ones. It comes before the flag is
        // cleared, so the audio loop cannot end without it having been made.
        rig.set(defaultSettings() + wetOnly + delayMs(100.0f) + Settings{{Index::NetworkInputGain, 1.0f}});
        editing = false;
    });
    for (int round = 0; editing; ++round) {
        rig.engine.setTempo(90.0 + round % 50);
        rig.engine.setPosition(round, true);
        rig.play(silence(blockSize));
        // Stopping in every eighth round, the first included, lets edits meet a stopped engine
        // too.
        if (round % 8 == 0) {
            rig.engine.stopProcessing();
            rig.engine.setTempo(120.0);
            rig.engine.startProcessing();
        }
    }
    // From here on a single thread uses the engine, so the result no longer depends on timing.
    editor.join();

    // No change was lost on the way.
    rig.engine.stopProcessing();
    rig.engine.reset();
    rig.engine.startProcessing();
    // This gives levels and times 200 ms to settle before the impulse.
    rig.play(silence(9600));
    expectOneRepeatAt(rig, 4802);
}

} // namespace
} // namespace dsptest

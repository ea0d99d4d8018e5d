#include "Signals.h"

#include <dsp/effects/Diffuser.h>
#include <dsp/effects/FreqShifter.h>
#include <dsp/effects/Limiter.h>
#include <dsp/effects/ModulatedFilter.h>
#include <dsp/effects/PitchShifter.h>
#include <dsp/effects/StonedPhaser.h>

#include <gtest/gtest.h>

// What the effects do beyond the settings and the order of calls that the engine uses.
namespace dsptest {
namespace {

using namespace KV::DSP;
using KV::FXPLUGIN::IDSPCore;

void start(IDSPCore& core, std::initializer_list<std::pair<unsigned, float>> values, float sampleRate = rate)
{
    core.initialize();
    core.prepare(sampleRate, blockSize);
    for (const auto& [index, value] : values)
        core.setParameter(index, value);
    core.reset();
    core.startProcessing();
}

Audio play(IDSPCore& core, Audio audio, Samples sideChain = {})
{
    sideChain.resize(audio.left.size());
    for (std::size_t done = 0; done < audio.left.size(); done += blockSize) {
        float* const channels[] = {&audio.left[done], &audio.right[done], &sideChain[done], &sideChain[done]};
        core.process(channels, channels, std::min<std::size_t>(blockSize, audio.left.size() - done), nullptr, 0);
        core.processControl();
    }
    return audio;
}

TEST(Limiter, HoldsItsThresholdAndDucksByTheSideChain)
{
    struct Case {
        float inputGain, outputGain, sideChain, input, output;
    };
    // The side chain is fed with 4.
    const Case cases[] = {
        {1.0f, 1.0f, 0.0f, 0.9f, 0.9f},  {1.0f, 1.0f, 0.0f, 8.0f, 1.0f}, {0.5f, 1.0f, 0.0f, 0.9f, 0.1f},
        {1.0f, 0.5f, 0.5f, 0.9f, 0.09f}, {1.0f, 1.0f, 1.0f, 0.8f, 0.2f},
    };
    for (const Case& test : cases) {
        Limiter limiter;
        start(limiter, {{Limiter::InputGain, test.inputGain},
                        {Limiter::OutputGain, test.outputGain},
                        {Limiter::SideChain, test.sideChain}});
        const Samples output = play(limiter, Samples(4800, test.input), Samples(4800, 4.0f)).left;
        EXPECT_NEAR(output.back(), test.output, 1e-3f);
        EXPECT_LE(peak(output), 2.5f);
    }
    Limiter instant;
    start(instant, {{Limiter::InputGain, 1.0f}, {Limiter::OutputGain, 1.0f}, {Limiter::InstantAttack, 0.5f}});
    EXPECT_NEAR(peak(play(instant, Samples(128, 8.0f)).left), 1.0f, 1e-3f);
}

TEST(StonedPhaser, EndsOnTheFeedbackSetLastEvenIfThatIsTheOldOne)
{
    const auto settledAfter = [](std::initializer_list<float> feedbacks) {
        StonedPhaser phaser;
        start(phaser, {{StonedPhaser::Colour, 1.0f},
                       {StonedPhaser::Stages, 0.25f},
                       {StonedPhaser::Depth, 0.5f},
                       {StonedPhaser::Feedback, 0.2f}});
        for (const float feedback : feedbacks) {
            phaser.setParameter(StonedPhaser::Feedback, feedback);
            play(phaser, silence(2 * blockSize));
        }
        play(phaser, silence(9600));
        return play(phaser, noise(4800)).left;
    };
    const Samples unchanged = settledAfter({0.2f, 0.2f});
    EXPECT_LT(peak(difference(settledAfter({0.8f, 0.2f}), unchanged)), 1e-5f);
    EXPECT_GT(peak(difference(settledAfter({0.2f, 0.8f}), unchanged)), 0.05f);
}

TEST(ModulatedFilter, CrossfadesToEachNewResponseInTurn)
{
    ModulatedFilter filter;
    start(filter, {{ModulatedFilter::Cutoff, 0.5f}, {ModulatedFilter::Resonance, 0.0f}});
    play(filter, Samples(4864, 1.0f));
    filter.setParameter(ModulatedFilter::Type, 0.2f);
    EXPECT_NEAR(play(filter, Samples(6 * blockSize, 1.0f)).left.back(), 1.0f - 5.0f / 15.0f, 1e-3f);
    filter.setParameter(ModulatedFilter::Type, 1.0f);
    const Samples rest = play(filter, Samples(4800, 1.0f)).left;
    EXPECT_NEAR(rest.back(), -1.0f, 1e-4f);
    EXPECT_LT(largestStep(rest), 0.001f);
}

TEST(ModulatedFilter, KeepsTheRightOscillatorWithinHalfACycleOfTheLeft)
{
    const auto rightChannel = [](float stereoPhase) {
        ModulatedFilter filter;
        start(filter, {{ModulatedFilter::Cutoff, 0.5f},
                       {ModulatedFilter::Resonance, 0.5f},
                       {ModulatedFilter::Rate, 1.0f},
                       {ModulatedFilter::Depth, 1.0f},
                       {ModulatedFilter::StereoPhase, stereoPhase}});
        return play(filter, noise(9600)).right;
    };
    const Samples halfACycle = rightChannel(1.0f);
    for (const float beyond : {1.5f, 3.0f, -1.0f})
        EXPECT_TRUE(rightChannel(beyond) == halfACycle) << beyond;
}

TEST(FreqShifter, SuppressesTheImageAtLowAndHighRates)
{
    for (const float sampleRate : {22050.0f, 96000.0f}) {
        FreqShifter shifter;
        start(shifter, {{FreqShifter::Shift, 1.0f}, {FreqShifter::Mix, 1.0f}}, sampleRate);
        const Samples output = play(shifter, tone(3000.0, 20000, 1.0f, sampleRate)).left;
        EXPECT_NEAR(amplitudeAt(output, 4000.0, sampleRate), 1.0, 0.002);
        EXPECT_LT(amplitudeAt(output, 2000.0, sampleRate), 0.002);
    }
}

TEST(Diffuser, IsAnAllPassWhoseFirstEchoComesAfterItsShortestDelay)
{
    for (const float dense : {0.0f, 1.0f}) {
        Diffuser diffuser;
        start(diffuser, {{Diffuser::Size, 1.0f}, {Diffuser::Amount, 0.8f}, {Diffuser::Dense, dense}});
        const Audio output = play(diffuser, {impulse(6 * rate), silence(6 * rate)});
        EXPECT_NEAR(output.left[0], std::pow(std::cos(0.8f), 8.0f), 1e-5f);
        EXPECT_EQ(peak(part(output.left, 1, 575)), 0.0f);
        EXPECT_NE(output.left[576], 0.0f);
        EXPECT_NEAR(energy(output.left) + energy(output.right), 1.0, 1e-3);
        EXPECT_GT(energy(output.right), 0.001);
    }
}

TEST(PitchShifter, BringsTheChannelsIntoStepOnceTheirShiftsAgree)
{
    for (const float mode : {0.0f, 0.5f, 1.0f}) {
        PitchShifter shifter;
        start(shifter, {{PitchShifter::Mode, mode},
                        {PitchShifter::Mix, 1.0f},
                        {PitchShifter::CoarseLeft, 0.75f},
                        {PitchShifter::CoarseRight, 0.25f}});
        play(shifter, tone(440.0, 20000));
        shifter.setParameter(PitchShifter::CoarseRight, 0.75f);
        const Audio output = play(shifter, tone(440.0, 6 * rate));
        EXPECT_LT(peak(output.right), 0.5f);
        EXPECT_LT(peak(part(difference(output.left, output.right), 5 * rate, rate)), 1e-4f) << mode;
    }
}

TEST(GrainScheduler, SqueezesTheRunningCrossfadeAtATransient)
{
    GrainScheduler grains;
    grains.configure({.minLength = 480.0f, .maxLength = 24000.0f, .baseLength = 4000.0f, .followsTransients = true});
    grains.restart();
    for (int sample = 1; sample < 1000; ++sample)
        grains.advance(0.0f);
    grains.advance(1.0f);
    // A quarter of the way through 4000 samples becomes a quarter of the way through 480.
    const auto& [entering, leaving] = grains.tapsOf(Left);
    EXPECT_EQ(std::pair(entering.counter, entering.fadeIn), std::pair(120, 480));
    EXPECT_EQ(std::pair(leaving.counter - leaving.fadeIn, leaving.fadeOut), std::pair(120, 480));
}

TEST(PitchShifter, StaysFiniteThroughBridgingGrainsOfAnyLength)
{
    // At this rate grains are a few dozen samples long, so bridges of one sample come up soon.
    PitchShifter shifter;
    start(shifter,
          {{PitchShifter::Mode, 0.5f},
           {PitchShifter::GrainLength, 0.0f},
           {PitchShifter::Mix, 1.0f},
           {PitchShifter::CoarseLeft, 0.75f}},
          3200.0f);
    for (int round = 0; round < 400; ++round) {
        shifter.setParameter(PitchShifter::CoarseRight, round % 2 == 0 ? 0.25f : 0.75f);
        ASSERT_LT(peak(play(shifter, noise(300 + round)).right), 2.0f) << round;
    }
}

} // namespace
} // namespace dsptest

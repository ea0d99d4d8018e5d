/*
 * Checks the modulation effects by measuring what they make of tones, noise and impulses, and by
 * reading parameters back. Tests of an effect's sound mostly use a helper that plays the input
 * through a fresh rig, wet only and without delay, and drops the first half second, so their
 * sample 0 is half a second into the run. An unchanged tone measures 0.25 there, which is what the
 * expected levels refer to. Tests that need feedback, another sample rate, a song position or
 * several calls in a row drive a rig themselves.
 */
#include "EngineRig.h"

#include <gtest/gtest.h>

namespace dsptest {
namespace {

// Both switches are 1 in the defaults.
const Settings outsideTheLoop{{Index::FreqShifterInLoop, 0.0f}, {Index::FilterInLoop, 0.0f}};

/// What an effect outside the loop makes of a signal, after half a second to settle.
Audio through(ModulationMode mode, const Settings& settings, const Samples& input)
{
    // The caller's settings come last and can override any of the others. The input must be longer
    // than half a second, or the erase below would run past its end.
    Audio output = EngineRig(wetOnly + delayMs(0.0f) + outsideTheLoop + effect(mode) + settings).play(input);
    for (Samples* channel : {&output.left, &output.right})
        channel->erase(channel->begin(), channel->begin() + rate / 2);
    return output;
}

TEST(FreqShifterMode, MovesAToneToTheChosenSidebandAlone)
{
    struct Case {
        float mode;
        double leftHertz, rightHertz;
    };
    // A full shift is 1000 Hz, so the 3000 Hz tone goes up to 4000 or down to 2000. The last two
    // modes send the channels opposite ways.
    for (const Case test :
         {Case{0.0f, 4000.0, 4000.0}, {0.25f, 2000.0, 2000.0}, {0.5f, 4000.0, 2000.0}, {0.75f, 2000.0, 4000.0}}) {
        const Audio output =
            through(ModulationMode::FreqShifter, {{Index::FreqShifterShift, 1.0f}, {Index::FreqShifterMode, test.mode}},
                    tone(3000.0, rate));
        EXPECT_NEAR(amplitudeAt(output.left, test.leftHertz), 0.25, 0.001);
        EXPECT_NEAR(amplitudeAt(output.right, test.rightHertz), 0.25, 0.001);
        // The unwanted sideband mirrors the wanted one about 3000 Hz: for 4000 it is 6000 - 4000 =
        // 2000.
        EXPECT_LT(amplitudeAt(output.left, 6000.0 - test.leftHertz), 0.0005);
    }
    // Here the image lies at 0 Hz.
    const Samples doubled =
        through(ModulationMode::FreqShifter, {{Index::FreqShifterShift, 1.0f}}, tone(1000.0, rate)).left;
    // The default mode of 0 shifts upwards, 1000 + 1000.
    EXPECT_NEAR(amplitudeAt(doubled, 2000.0), 0.25, 0.001);
    EXPECT_LT(amplitudeAt(doubled, 0.0) / 2.0, 0.00025);
}

TEST(EffectPlacement, TheLoopSwitchAndTheRoutingDecideWhatIsModulatedHowOften)
{
    struct Case {
        float inLoop, dryAndWet;
        std::array<double, 3> hertzOfDryAndRepeats;
    };
    // Outside the loop each repeat is shifted once. Inside it, each further pass adds 1000 Hz, so
    // the second repeat reaches 3000. Routing the dry signal through the effect must not shift
    // what enters the delay, or the first repeat in the last case would be at 3000 too.
    const Case cases[] = {
        {0.0f, 0.0f, {1000.0, 2000.0, 2000.0}},
        {0.0f, 1.0f, {2000.0, 2000.0, 2000.0}},
        {1.0f, 0.0f, {1000.0, 2000.0, 3000.0}},
        {1.0f, 1.0f, {2000.0, 2000.0, 3000.0}},
    };
    for (const Case& test : cases) {
        EngineRig rig(delayMs(100.0f) + effect(ModulationMode::FreqShifter) +
                      Settings{{Index::Feedback, 0.5f},
                               {Index::FreqShifterShift, 1.0f},
                               {Index::FreqShifterInLoop, test.inLoop},
                               {Index::ModulationRouting, test.dryAndWet}});
        rig.play(silence(4800));
        // The tone lasts 2400 samples and the delay 4800, so the dry sound and its repeats never
        // overlap. Each window below covers samples 800 to 2300 of its pass, clear of both ends of
        // the tone.
        const Samples output = rig.play(padded(tone(1000.0, 2400), 14400)).left;
        for (int pass = 0; pass < 3; ++pass)
            EXPECT_NEAR(frequencyOf(part(output, 4800 * pass + 800, 1500)), test.hertzOfDryAndRepeats[pass], 5.0);
    }
}

TEST(PitchShifterMode, TransposesEachChannelInEveryMode)
{
    // A shift of 1 is an octave up and 0 an octave down. The default of 0.5, used after the loop,
    // leaves the pitch alone.
    for (const float mode : {0.0f, 0.5f, 1.0f}) {
        const Audio output =
            through(ModulationMode::PitchShifter,
                    {{Index::PitchShifterMode, mode}, {Index::PitchShiftLeft, 1.0f}, {Index::PitchShiftRight, 0.0f}},
                    tone(1000.0, 2 * rate));
        EXPECT_NEAR(frequencyOf(output.left), 2000.0, 25.0) << mode;
        EXPECT_NEAR(frequencyOf(output.right), 500.0, 15.0) << mode;
        EXPECT_GT(rms(output.left), 0.1);
        // None of the unshifted tone may leak through.
        EXPECT_LT(amplitudeAt(output.left, 1000.0), 0.001);
    }
    const Samples unshifted =
        through(ModulationMode::PitchShifter, {{Index::PitchShifterMode, 0.5f}}, tone(1000.0, rate)).left;
    EXPECT_NEAR(amplitudeAt(unshifted, 1000.0), 0.25, 0.03);
}

TEST(MicroPitcherMode, DetunesLeftUpAndRightDownWithoutClicks)
{
    // The long run gives the step checks below 11.5 seconds in which to meet a click.
    const Audio output =
        through(ModulationMode::MicroPitcher, {{Index::MicroPitcherStyle, 0.0f}}, tone(1000.0, 12 * rate));
    const double sixCents = std::exp2(6.0 / 1200.0);
    // Six cents up is about 1003.5 Hz, and six down about 996.5 Hz.
    EXPECT_NEAR(frequencyOf(part(output.left, 0, rate / 2)), 1000.0 * sixCents, 0.1);
    EXPECT_NEAR(frequencyOf(part(output.right, 0, rate / 2)), 1000.0 / sixCents, 0.1);
    // A clean tone of 0.25 at 1003.5 Hz moves by at most 0.25 * 2 * pi * 1003.5 / 48000 = 0.0328
    // per sample, so even a small jump exceeds the limit.
    EXPECT_LT(largestStep(output.left), 0.034f);
    EXPECT_LT(largestStep(output.right), 0.034f);
}

TEST(PhaserMode, SweepsNotchesThroughATone)
{
    const auto levels = [](const Settings& settings) {
        const Audio output = through(ModulationMode::Phaser, settings, tone(1000.0, 3 * rate / 2));
        // At 48 kHz, 48 samples are one cycle of the tone, so each peak is the level at that
        // moment.
        return extremesOf(output.left, 48, peak);
    };
    const Extremes deep = levels({{Index::PhaserFeedback, 0.0f}});
    // A notch that passes over the tone pulls it down. Without depth, the level must stand still
    // at 0.25.
    EXPECT_LT(deep.lowest, 0.25 * deep.highest);
    EXPECT_GT(deep.highest, 0.25);
    const Extremes none = levels({{Index::PhaserDepth, 0.0f}});
    EXPECT_NEAR(none.lowest, 0.25, 0.003);
    EXPECT_NEAR(none.highest, 0.25, 0.003);

    const Audio inPhase = through(ModulationMode::Phaser, {{Index::PhaserWidth, 0.0f}}, noise(rate));
    const Audio apart = through(ModulationMode::Phaser, {{Index::PhaserWidth, 1.0f}}, noise(rate));
    // Without width the channels must agree exactly, not just closely.
    EXPECT_EQ(inPhase.left, inPhase.right);
    EXPECT_GT(rms(difference(apart.left, apart.right)), 0.05);
}

TEST(ChorusAndFlangerModes, AddACopyWhoseDelayTheWidthAndTheDepthMove)
{
    struct Case {
        KV::DSP::ModulationMode mode;
        Index depth;
        double baseSamples;
    };
    for (const Case test : {Case{ModulationMode::Chorus, Index::ChorusDepth, 211.2},
                            {ModulationMode::Flanger, Index::FlangerDepth, 66.7}}) {
        // The line adds two samples, the tone filter about one.
        const auto copyAt = [](Span channel) { return peakPosition(part(channel, 20, 2000)) + 20 - 3; };
        const auto impulseAfter = [](int frames) {
            // Once the first half second is cut, the impulse lies at the given number of frames.
            // The 2100 samples from there on hold the 2020 that copyAt needs, which skips the
            // first 20 so as not to find the direct impulse.
            Samples input = silence(rate / 2 + frames + 2100);
            input[rate / 2 + frames] = 1.0f;
            return input;
        };
        const Audio still = through(test.mode, {{test.depth, 0.0f}}, impulseAfter(0));
        EXPECT_NEAR(copyAt(still.left), test.baseSamples, 1.5);
        // The default width of 0.5 sets the right copy a quarter later: 264 samples for the
        // chorus.
        EXPECT_NEAR(copyAt(still.right), 1.25 * test.baseSamples, 1.5);

        const int longest = copyAt(through(test.mode, {{test.depth, 1.0f}}, impulseAfter(0)).left);
        // The span views a temporary that lives only until the end of this statement, so copyAt
        // has to be called within it. This impulse comes half a second after the other, when the
        // sweep has moved the delay to its short side.
        const int shortest =
            copyAt(Span(through(test.mode, {{test.depth, 1.0f}}, impulseAfter(rate / 2)).left).subspan(rate / 2));
        EXPECT_GT(longest, shortest + test.baseSamples);
    }
}

TEST(ChorusAndFlangerModes, KeepTheirOwnSettings)
{
    const Settings chorus{{Index::ChorusDepth, 0.9f}, {Index::ChorusMix, 0.8f}, {Index::ChorusRate, 0.7f}};
    const Settings flanger{{Index::FlangerDepth, 0.1f},
                           {Index::FlangerFeedback, 0.2f},
                           {Index::FlangerSync, 1.0f},
                           {Index::FlangerRate, 0.3f}};
    // The other effect's settings come last, so if the two shared a parameter, theirs would win
    // and change the output. Exact equality can be asked for because each rig starts from the same
    // seed.
    EXPECT_TRUE(through(ModulationMode::Chorus, chorus + flanger, noise(rate)) ==
                through(ModulationMode::Chorus, chorus, noise(rate)));
    EXPECT_TRUE(through(ModulationMode::Flanger, flanger + chorus, noise(rate)) ==
                through(ModulationMode::Flanger, flanger, noise(rate)));

    EngineRig rig(effect(ModulationMode::Chorus) + chorus + flanger);
    EXPECT_FLOAT_EQ(rig.engine.getParameter(Index::ChorusRate), 0.7f);
    EXPECT_FLOAT_EQ(rig.engine.getParameter(Index::FlangerRate), 0.3f);
    // The same value reads as a frequency for the free chorus and as a note for the synced
    // flanger.
    EXPECT_EQ(rig.engine.rateText(Index::ChorusRate, 0.5f), "1.00 Hz");
    EXPECT_EQ(rig.engine.rateText(Index::FlangerRate, 0.5f), "1/4.");
}

// A synced 1.0 picks "1/32", 16 Hz at 120 beats per minute, and its effect holds the fastest note within 10 Hz.
TEST(ChorusAndFlangerModes, ReadBackTheRateAsTheirEffectHoldsItOnlyWhileSelected)
{
    using enum Index;
    // The notes lie 1/22 apart, and the fastest one allowed is three steps below the top, about
    // 0.864.
    constexpr float fastest = 1.0f - 3.0f / 22.0f;
    struct Case {
        KV::DSP::ModulationMode mode;
        float chorusRate, flangerRate, phaserRate;
    };
    // The phaser, like the filter checked below, reads back the held rate in every mode. Only the
    // chorus and the flanger return to the 1.0 that was set.
    const Case cases[] = {
        {ModulationMode::Chorus, fastest, 1.0f, fastest},
        {ModulationMode::Flanger, 1.0f, fastest, fastest},
        {ModulationMode::Phaser, 1.0f, 1.0f, fastest},
        {ModulationMode::None, 1.0f, 1.0f, fastest},
    };
    // One rig goes through all the cases, so the chorus rate, held in the first, must also come
    // back to 1.0 in the second.
    EngineRig rig(Settings{{ChorusSync, 1.0f}, {FlangerSync, 1.0f}, {PhaserSync, 1.0f}, {FilterSync, 1.0f}} +
                  Settings{{ChorusRate, 1.0f}, {FlangerRate, 1.0f}, {PhaserRate, 1.0f}, {FilterRate, 1.0f}});
    for (const Case& test : cases) {
        SCOPED_TRACE(static_cast<int>(test.mode));
        rig.set(effect(test.mode));
        // The engine needs some control blocks to take up the new mode before it is read.
        rig.play(silence(rate / 10));
        EXPECT_NEAR(rig.engine.getParameter(ChorusRate), test.chorusRate, 1e-6f);
        EXPECT_NEAR(rig.engine.getParameter(FlangerRate), test.flangerRate, 1e-6f);
        EXPECT_NEAR(rig.engine.getParameter(PhaserRate), test.phaserRate, 1e-6f);
        EXPECT_NEAR(rig.engine.getParameter(FilterRate), fastest, 1e-6f);
    }
}

TEST(ChorusAndFlangerModes, TheFlangerStaysStableAtLowRates)
{
    for (const float sampleRate : {8000.0f, 16000.0f, 22050.0f}) {
        EngineRig rig(
            delayMs(0.0f) + effect(ModulationMode::Flanger) +
                Settings{{Index::FlangerFeedback, 1.0f}, {Index::FlangerDepth, 0.0f}, {Index::FlangerWidth, 0.0f}},
            sampleRate);
        // After 4000 samples of noise, full feedback has 55000 samples of silence in which to die
        // away, about 6.9 seconds at 8 kHz, before the last 1000 are measured.
        const Samples output = rig.play(padded(noise(4000), 60000)).left;
        EXPECT_LT(peak(part(output, 59000, 1000)), 1e-4f) << sampleRate;
    }
}

TEST(FilterMode, HasItsResponsesAroundTheCutoff)
{
    // Where the default FilterCutoff of 0.5 lies.
    constexpr double cutoff = 622.25;
    struct Case {
        float type;
        // These follow from two equal poles at the cutoff. At a quarter of it the low pass of type
        // 0 gives 1 / (1 + 1/16) = 0.941, and at four times it 1 / (1 + 16) = 0.059.
        std::array<double, 3> gainsBelowAtAndAbove;
    };
    // Four times below and above, without resonance.
    const Case cases[] = {
        {0.0f, {0.941, 0.5, 0.058}}, {0.2f, {0.059, 0.5, 0.942}}, {0.4f, {0.47, 1.0, 0.467}},
        {0.6f, {1.0, 1.0, 1.0}},     {0.8f, {0.882, 0.0, 0.884}},
    };
    for (const Case& test : cases) {
        for (int octaves = -2; octaves <= 2; octaves += 2) {
            // Gives 155.6, 622.25 and 2489 Hz, and octaves / 2 + 1 turns -2, 0 and 2 into the
            // positions 0, 1 and 2.
            const double hertz = std::ldexp(cutoff, octaves);
            const Audio output =
                through(ModulationMode::Filter, {{Index::FilterDepth, 0.0f}, {Index::FilterMode, test.type}},
                        tone(hertz, 30000));
            EXPECT_NEAR(amplitudeAt(output.left, hertz) / 0.25, test.gainsBelowAtAndAbove[octaves / 2 + 1], 0.005)
                << test.type << ", " << hertz;
        }
    }
}

TEST(FilterMode, SweepsTheChannelsAgainstEachOtherAtFullWidth)
{
    // After half a cycle the left cutoff is five octaves down, the right one five up.
    const Audio output = through(ModulationMode::Filter, {{Index::FilterDepth, 1.0f}, {Index::FilterWidth, 1.0f}},
                                 tone(1000.0, 3 * rate / 2));
    // The default type is the low pass. Five octaves from 622 Hz put its cutoff near 19 Hz on the
    // left, which removes the tone, and near 20 kHz on the right, which lets it pass.
    EXPECT_LT(peak(part(output.left, 0, 480)), 0.002f);
    EXPECT_GT(peak(part(output.right, 0, 480)), 0.24f);
    // Half a cycle later the left channel has swept to the top.
    EXPECT_GT(peak(part(output.left, rate / 2, 480)), 0.24f);
}

TEST(SyncedRate, LocksTheOscillatorToTheSongPosition)
{
    // "1/1": a cycle in four beats, so after one beat the lamp stands half way.
    EngineRig rig(effect(ModulationMode::Phaser) + Settings{{Index::PhaserSync, 1.0f}, {Index::PhaserRate, 0.3f}});
    // The timing below holds only if this value picks a four-beat cycle.
    ASSERT_EQ(rig.engine.rateText(Index::PhaserRate, 0.3f), "1/1");
    // Leaves the oscillator somewhere within its cycle, so that only the song position can bring
    // it into line.
    rig.play(silence(7777));
    // Position 16 is four whole cycles, so the oscillator starts over here. The half second that
    // follows is one beat at 120 beats per minute.
    rig.engine.setPosition(16.0, true);
    rig.play(silence(rate / 2));
    EXPECT_NEAR(rig.engine.getParameter(Index::PhaserLamp), 0.5f, 1e-3f);
}

} // namespace
} // namespace dsptest

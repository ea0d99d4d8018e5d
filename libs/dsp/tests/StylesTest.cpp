/*
 * Plays tones, bursts and noise through an `EngineRig` and measures the pitch, level, timing and
 * spectrum of what comes back, style by style. A rig keeps its state from one `play` to the next,
 * so a test can play a lead-in, change a setting and examine only what follows. Positions count
 * samples, 48 to the millisecond. The windows are worked out from the lengths of tone and delay,
 * so a change to one means working out the others again.
 */
#include "EngineRig.h"

#include <gtest/gtest.h>

namespace dsptest {
namespace {

constexpr DelayStyle clockedStyles[] = {DelayStyle::Analogue, DelayStyle::TapeEcho, DelayStyle::VintageDigital};

/// The second half of a second of tone through a delay of 250 ms.
Samples settledTone(const Settings& settings, double hertz, float amplitude = 0.25f)
{
    // Later settings replace earlier ones, so a caller may bring its own delay time. At 250 ms the
    // repeat starts at sample 12000 and has run for a quarter of a second when the kept half
    // begins.
    const Samples output = EngineRig(wetOnly + delayMs(250.0f) + settings).play(tone(hertz, rate, amplitude)).left;
    return {output.begin() + rate / 2, output.end()};
}

TEST(Styles, ClockedLinesRepeatABurstOnTimeAtItsPitchAndNearItsLevel)
{
    for (const DelayStyle choice : clockedStyles) {
        for (const int milliseconds : {25, 120, 1500}) {
            SCOPED_TRACE(testing::Message() << "style " << static_cast<int>(choice) << ", " << milliseconds << " ms");
            EngineRig rig(wetOnly + style(choice) + delayMs(static_cast<float>(milliseconds)));
            rig.play(silence(4800));
            const int delay = milliseconds * 48;
            const Samples output = rig.play(padded(tone(400.0, 9600), delay + 15000)).left;
            EXPECT_LT(peak(part(output, 0, delay - 24)), 0.005f);
            EXPECT_GT(peak(part(output, delay, 96)), 0.01f);
            // The burst lasts 9600 samples: this window lies in its middle, and the last one
            // starts 4400 after its end. At 120 ms a second repeat would sound from 11520 to 21120
            // and be caught by that last window, which starts at 19760.
            EXPECT_NEAR(amplitudeAt(part(output, delay + 4800, 4800), 400.0), 0.25, 0.06);
            EXPECT_LT(peak(part(output, delay + 14000, 1000)), 0.005f);
        }
    }
}

TEST(Styles, ATimeChangeBendsThePitchOfTapeAndCrossfadesInModern)
{
    const auto afterLengthening = [](DelayStyle choice) {
        EngineRig rig(wetOnly + style(choice) + delayMs(250.0f));
        // One second holds 1000 whole periods, so the next tone joins this one without a jump in
        // phase, and the line is full before the time changes.
        rig.play(tone(1000.0, rate));
        rig.set(delayMs(500.0f));
        return rig.play(tone(1000.0, 3 * rate)).left;
    };
    const Samples tape = afterLengthening(DelayStyle::TapeEcho);
    EXPECT_LT(frequencyOf(part(tape, 9600, 2400)), 700.0);
    EXPECT_NEAR(frequencyOf(part(tape, 2 * rate, rate)), 1000.0, 0.5);

    // The old and the new time are 250 whole periods apart, so both sides of the crossfade are in
    // phase and leave no dip that would upset the pitch reading.
    const Samples modern = afterLengthening(DelayStyle::Modern);
    const Extremes pitch = extremesOf(modern, 2400, frequencyOf);
    EXPECT_NEAR(pitch.lowest, 1000.0, 0.1);
    EXPECT_NEAR(pitch.highest, 1000.0, 0.1);
}

TEST(Styles, ModernCrossfadesOverHalfTheNewTime)
{
    // 100 ms and 400.5 ms are half a period apart at 1 kHz, so the middle of the crossfade cancels.
    EngineRig rig(wetOnly + delayMs(100.0f));
    rig.play(tone(1000.0, rate));
    rig.set(delayMs(400.5f));
    const Samples output = rig.play(tone(1000.0, rate / 2)).left;
    // The new time is 19224 samples, so the fade takes 9612. A quarter of the way the opposed
    // tones weigh 0.75 and 0.25, which leaves half of 0.25. Each window is one period long.
    EXPECT_NEAR(peak(part(output, 2376, 48)), 0.125f, 0.005f);
    EXPECT_LT(peak(part(output, 4782, 48)), 0.005f);
    EXPECT_NEAR(peak(part(output, 9612, 48)), 0.25f, 0.001f);
}

TEST(Styles, ModulationSwingsThePitchAndStereoModSetsTheChannelsApart)
{
    struct Case {
        DelayStyle style;
        Index rate, depth, stereoMod;
        /// At 1 Hz and full depth: 8 ms of sine, or a clock that differs by up to 20 % between writing and reading.
        double highestHertz;
    };
    const Case cases[] = {
        {DelayStyle::Modern, Index::ModernRate, Index::ModernDepth, Index::ModernStereoMod, 1050.0},
        {DelayStyle::Analogue, Index::AnalogueRate, Index::AnalogueDepth, Index::AnalogueStereoMod, 1215.0},
        {DelayStyle::VintageDigital, Index::DigitalRate, Index::DigitalDepth, Index::DigitalStereoMod, 1215.0},
    };
    for (const Case& test : cases) {
        const Settings moving = wetOnly + style(test.style) + Settings{{test.rate, 0.5f}, {test.depth, 1.0f}};
        const Audio wide = EngineRig(moving).play(tone(1000.0, 2 * rate));
        const Audio narrow = EngineRig(moving + Settings{{test.stereoMod, 0.0f}}).play(tone(1000.0, 2 * rate));
        // Windows of 10 ms are short beside the cycle of 1 s, and the last second holds one full
        // cycle with its fastest point. For Modern the delay then changes by 2π × 0.008 = 0.050,
        // hence 1050 Hz.
        EXPECT_NEAR(extremesOf(part(wide.left, rate, rate), 480, frequencyOf).highest, test.highestHertz, 10.0);
        EXPECT_GT(peak(difference(wide.left, wide.right)), 0.1f);
        EXPECT_LT(peak(part(difference(narrow.left, narrow.right), rate, rate)), 0.02f);
    }
}

TEST(Styles, TapeWobblesHissesAndDullsAsItIsTold)
{
    const Settings tape = style(DelayStyle::TapeEcho);
    const auto wobble = [&](float depth) {
        const Extremes pitch =
            extremesOf(settledTone(tape + Settings{{Index::TapeWowFlutter, depth}}, 1000.0), 960, frequencyOf);
        return pitch.highest - pitch.lowest;
    };
    EXPECT_LT(wobble(0.0f), 0.5);
    EXPECT_GT(wobble(1.0f), 20.0);

    const Settings old = tape + Settings{{Index::TapeAge, 1.0f}};
    EXPECT_LT(amplitudeAt(settledTone(old, 5000.0), 5000.0), 0.3 * amplitudeAt(settledTone(tape, 5000.0), 5000.0));
    // At 0 Hz the input does not swing, so the levels compared are what the tape adds by itself.
    EXPECT_GT(rms(settledTone(old + Settings{{Index::TapeNoise, 1.0f}}, 0.0)), 2.0 * rms(settledTone(old, 0.0)));
}

TEST(Styles, SaturationAddsHarmonics)
{
    for (const auto& [choice, saturation] :
         {std::pair{DelayStyle::Modern, Index::ModernSaturation}, {DelayStyle::TapeEcho, Index::TapeSaturation}}) {
        const Samples clean = settledTone(style(choice), 200.0);
        const Samples driven = settledTone(style(choice) + Settings{{saturation, 1.0f}}, 200.0);
        EXPECT_LT(amplitudeAt(clean, 600.0), 0.01 * amplitudeAt(clean, 200.0));
        EXPECT_GT(amplitudeAt(driven, 600.0), 0.1 * amplitudeAt(driven, 200.0));
    }
}

TEST(Styles, EachChipAndEachDigitalMachineHasItsOwnBandwidth)
{
    const auto trebleByChoice = [](DelayStyle choice, Index selector) {
        std::vector<double> levels;
        for (const float value : {0.0f, 0.3f, 0.6f, 1.0f})
            levels.push_back(amplitudeAt(settledTone(style(choice) + Settings{{selector, value}}, 6130.0), 6130.0));
        return levels;
    };
    const auto chips = trebleByChoice(DelayStyle::Analogue, Index::BucketType);
    // The selector does not run in order of bandwidth: the chip at 0.0 ranks third, above those at
    // 0.3 and 0.6.
    EXPECT_TRUE(chips[1] < chips[2] && chips[2] < chips[0] && chips[0] < chips[3]) << testing::PrintToString(chips);
    const auto machines = trebleByChoice(DelayStyle::VintageDigital, Index::DigitalQuality);
    EXPECT_TRUE(machines[1] < machines[2] && machines[2] < machines[3]) << testing::PrintToString(machines);

    // The roughest machine holds each cell: at 500 ms its clock is 12 kHz, which mirrors 3 kHz at 9.
    const auto image = [](float quality) {
        // These 500 ms replace the 250 of `settledTone`, so the first repeat arrives at sample
        // 24000, just where the kept half begins.
        const Settings settings =
            style(DelayStyle::VintageDigital) + Settings{{Index::DigitalQuality, quality}, {Index::DelayTime, 0.25f}};
        return amplitudeAt(settledTone(settings, 3000.0), 9000.0);
    };
    EXPECT_GT(image(0.0f), 0.005);
    EXPECT_LT(image(1.0f), 0.002);
}

TEST(Styles, DiffusionSmearsARepeatAndKeepsItsEnergy)
{
    for (const float dense : {0.0f, 1.0f}) {
        EngineRig rig(wetOnly + style(DelayStyle::Diffusion) +
                      Settings{{Index::DiffusionDense, dense}, {Index::DiffusionAmount, 0.8f}});
        rig.play(silence(4800));
        const Samples burst = tone(1000.0, 96);
        const Samples output = rig.play(padded(burst, 3 * rate)).left;
        EXPECT_EQ(peak(part(output, 0, 24002)), 0.0f);
        // The burst peaks at 0.25 and has an energy of about 3. With peaks under 0.08, even 0.65
        // of that needs over 300 samples, three times the burst's own 96.
        EXPECT_LT(peak(output), 0.08f);
        EXPECT_NEAR(energy(output) / energy(burst), 1.0, 0.35);
    }
}

TEST(Styles, TheControlsOfHiddenStylesChangeNothing)
{
    const auto render = [](DelayStyle choice, const Settings& hidden) {
        // The results are compared for equality, so `noise` has to give the same samples at every
        // call. 35 ms are 1680 samples, which leaves 4320 of the 6000 for the repeats.
        return EngineRig(style(choice) + delayMs(35.0f) + hidden).play(noise(6000));
    };
    const Settings chip{{Index::BucketType, 0.0f}, {Index::AnalogueDepth, 1.0f}};
    const Settings machine{{Index::DigitalQuality, 0.0f}, {Index::DigitalDepth, 1.0f}};
    EXPECT_TRUE(render(DelayStyle::TapeEcho, chip + machine) == render(DelayStyle::TapeEcho, {}));
    EXPECT_TRUE(render(DelayStyle::Analogue, machine) == render(DelayStyle::Analogue, {}));
    EXPECT_TRUE(render(DelayStyle::VintageDigital, chip) == render(DelayStyle::VintageDigital, {}));
}

TEST(Styles, CutsShapeEveryRepeat)
{
    // Half the level is -6 dB, and the factor 0.31623 below is -10 dB.
    EXPECT_NEAR(amplitudeAt(settledTone({{Index::LowCut, 1.0f}}, 1000.0), 1000.0), 0.125, 0.002);
    EXPECT_NEAR(amplitudeAt(settledTone({{Index::HighCut, 0.0f}}, 10000.0), 10000.0), 0.25 * 0.31623, 0.002);
    EXPECT_NEAR(amplitudeAt(settledTone({{Index::HighCut, 0.5f}}, 100.0), 100.0), 0.25, 0.002);
}

} // namespace
} // namespace dsptest

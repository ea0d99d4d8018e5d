/*
 * Runs each effect, and pairs and fours of modulation units, on generated noise, tones, steps and
 * impulses, then checks the output against worked values or against a second instance. Most effect
 * tests bring an effect up with start and push whole signals through play, which works in blocks
 * and lets the control step follow each one. The unit tests build identically prepared copies,
 * feed them sample by sample, and demand equal bits from the joint and the separate way of
 * processing. The wide switches are globals shared between tests, so a test that changes one puts
 * it back at its end.
 */
#include "Signals.h"

#include <dsp/effects/ChorusFlangerTCSCF.h>
#include <dsp/effects/Diffuser.h>
#include <dsp/effects/FreqShifter.h>
#include <dsp/effects/Limiter.h>
#include <dsp/effects/MicroShifter.h>
#include <dsp/effects/ModulatedFilter.h>
#include <dsp/effects/PitchShifter.h>
#include <dsp/effects/StonedPhaser.h>
#include <dsp/engine/ModulationUnit.h>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

// What the effects do beyond the settings and the order of calls that the engine uses.
namespace dsptest {
namespace {

using namespace KV::DSP;
using KV::FXPLUGIN::IDSPCore;

// Every value is set before the reset, so the first block already runs with all of them in place.
// Values that a test sets after this call reach an effect that is running, and that is how the
// tests provoke ramps, fades and changes of shift.
void start(IDSPCore& core, std::initializer_list<std::pair<unsigned, float>> values, float sampleRate = rate)
{
    core.initialize();
    core.prepare(sampleRate, blockSize);
    for (const auto& [index, value] : values)
        core.setParameter(index, value);
    core.reset();
    core.startProcessing();
}

// Takes the audio by value and works in that copy, so a caller can still compare its own input
// with the result. The right channel must be at least as long as the left, whose length sets the
// number of frames.
Audio play(IDSPCore& core, Audio audio, Samples sideChain = {})
{
    // A side chain that is left out, or is too short, is filled up with zeros to the length of the
    // audio; a longer one is cut. Without this the block pointers below would run past its end.
    sideChain.resize(audio.left.size());
    for (std::size_t done = 0; done < audio.left.size(); done += blockSize) {
        // The same pointers serve as input and output, so each block is replaced in place. Both
        // side chain channels point at one array.
        float* const channels[] = {&audio.left[done], &audio.right[done], &sideChain[done], &sideChain[done]};
        // The last block holds just the frames that are left: 300 frames with blocks of 128 would
        // run as 128, 128 and 44.
        core.process(channels, channels, std::min<std::size_t>(blockSize, audio.left.size() - done), nullptr, 0);
        // The control step comes after the block, so a parameter set between two calls of play
        // meets one block of audio before the next control step. Tests that count blocks depend on
        // this order.
        core.processControl();
    }
    return audio;
}

// Feeds constant levels, so that the last sample shows the settled gain. A level of 8 must come
// out as 1, while 0.9 passes unchanged. With the side chain fully on, its level of 4 divides the
// input by 4, so 0.8 becomes 0.2. The first case gets the same side chain with its parameter at 0,
// and so shows that it is then ignored.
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
        // The settled value says nothing about the onset, where the step to 8 arrives at once and
        // the gain has yet to fall. This bounds what may slip through until then.
        EXPECT_LE(peak(output), 2.5f);
    }
    // With the instant attack the peak over the whole run, first sample included, must already be
    // 1, not just the value at the end.
    Limiter instant;
    start(instant, {{Limiter::InputGain, 1.0f}, {Limiter::OutputGain, 1.0f}, {Limiter::InstantAttack, 0.5f}});
    EXPECT_NEAR(peak(play(instant, Samples(128, 8.0f)).left), 1.0f, 1e-3f);
}

// Four frames at a time, with their levels taken first, must give bit for bit what four ticks give, while the envelopes
// rise into bursts that it limits and fall between them.
TEST(Limiter, TicksFourFramesAsFourTicksDo)
{
    std::array<Limiter, 2> limiters;
    for (Limiter& limiter : limiters)
        start(limiter, {{Limiter::InputGain, 1.0f}, {Limiter::OutputGain, 1.0f}, {Limiter::Release, 0.05f}});
    auto& [fours, ticks] = limiters;
    const std::array<Samples, 2> inputs{noise(rate, 4.0f, 1), noise(rate, 2.0f, 2)};
    // Alternates 2400 frames at full level with 2400 at a tenth: noise of level 4 drops to 0.4,
    // below the limit of 1, so the envelopes get time to fall before the next burst.
    const auto loudness = [](int frame) { return (frame / 2400) % 2 == 0 ? 1.0f : 0.1f; };
    float quietest = 1.0f;
    // Reads whole blocks in groups of four, so blockSize must be a multiple of 4 and must divide
    // rate; otherwise the last group would read beyond the inputs.
    for (int block = 0; block < rate; block += blockSize) {
        // Checked anew for every block, because processControl has run in between and the
        // comparison counts on this state.
        ASSERT_TRUE(fours.holdsGains()) << block;
        for (int four = block; four < block + blockSize; four += 4) {
            Float4 left{};
            Float4 right{};
            for (int lane = 0; lane < 4; ++lane) {
                left[lane] = loudness(four + lane) * inputs[0][four + lane];
                right[lane] = loudness(four + lane) * inputs[1][four + lane];
            }
            Float4 expectedLeft{};
            Float4 expectedRight{};
            for (int lane = 0; lane < 4; ++lane) {
                // The single ticks come first, as tickFour overwrites left and right with its
                // output and the inputs would then be gone.
                const Stereo output = ticks.tick(stereo(left[lane], right[lane]));
                expectedLeft[lane] = output[Left];
                expectedRight[lane] = output[Right];
                const float louder = std::max(std::abs(left[lane]), std::abs(right[lane]));
                // Tracks the strongest gain reduction over the frames above 1. A frame of 4 that
                // leaves as 1.6 gives 0.4. Quieter frames stay out, as they say nothing about
                // limiting.
                if (louder > 1.0f)
                    quietest = std::min(quietest, std::max(std::abs(output[Left]), std::abs(output[Right])) / louder);
            }
            fours.tickFour(fours.levelsInDecibels(left, right), left, right);
            for (int lane = 0; lane < 4; ++lane) {
                ASSERT_EQ(left[lane], expectedLeft[lane]) << four + lane;
                ASSERT_EQ(right[lane], expectedRight[lane]) << four + lane;
            }
        }
        fours.processControl();
        ticks.processControl();
    }
    // Guards the test itself: if the signal had never been limited to less than half, equal bits
    // would prove little about the gain path.
    EXPECT_LT(quietest, 0.5f);
}

using UnitPair = std::array<ModulationUnit, 2>;

/// A pair of units with `mode`, set up by `configure`, that have run a silent sample.
std::unique_ptr<UnitPair> makeUnitPair(ModulationMode mode, const std::function<void(UnitPair&)>& configure)
{
    // Two calls with the same arguments take their pairs through the same steps in the same order.
    // Comparing bits depends on that, since both pairs must enter the run in the same state.
    auto units = std::make_unique<UnitPair>(UnitPair{ModulationUnit(rate, blockSize), ModulationUnit(rate, blockSize)});
    for (ModulationUnit& unit : *units)
        unit.selectEffect(mode);
    configure(*units);
    for (ModulationUnit& unit : *units) {
        unit.processControl();
        unit.reset();
        // Its first sample finds that the mixes rest.
        unit.process(Stereo{});
    }
    return units;
}

/// Two pairs of units with `mode`, set up by `configure`, run side by side and alone; `change` alters the second unit
/// of each pair halfway.
void runUnitsSideBySide(ModulationMode mode, const std::function<void(UnitPair&)>& configure,
                        const std::function<void(ModulationUnit&)>& change)
{
    const auto alone = makeUnitPair(mode, configure);
    const auto paired = makeUnitPair(mode, configure);
    // Asked once, after the preparation and before the loop. The change halfway does not repeat
    // the question, so the units have to go on side by side through it. A failed assertion leaves
    // just this helper, and the calling test goes on to restore its wide switch.
    ASSERT_TRUE(ModulationUnit::canProcessSideBySide((*paired)[0], (*paired)[1]));

    // Each of the four channels has its own seed and level, so a swap of lanes or units shows up
    // as a mismatch.
    const std::array<Samples, 4> inputs{noise(rate, 0.5f, 1), noise(rate, 0.2f, 2), noise(rate, 0.8f, 3),
                                        noise(rate, 0.1f, 4)};
    for (int i = 0; i < rate; ++i) {
        // Both second units change before the same sample, and before the control step if a block
        // starts there. A change that came one sample apart would break the equality by itself.
        if (i == rate / 2) {
            change((*alone)[1]);
            change((*paired)[1]);
        }
        // Here the control step precedes the samples of its block, unlike in play. All four units
        // take it at the same sample.
        if (i % blockSize == 0) {
            for (auto* units : {alone.get(), paired.get()})
                for (ModulationUnit& unit : *units)
                    unit.processControl();
        }
        const Stereo first = stereo(inputs[0][i], inputs[1][i]);
        const Stereo second = stereo(inputs[2][i], inputs[3][i]);
        // Lanes 0 and 1 carry the left and right of the first unit, lanes 2 and 3 those of the
        // second, which is why the second unit is read at 2 + channel below.
        const Float4 both = ModulationUnit::processSideBySide((*paired)[0], (*paired)[1], sideBySide(first, second));
        const Stereo expected[] = {(*alone)[0].process(first), (*alone)[1].process(second)};
        for (const Channel channel : bothChannels) {
            ASSERT_EQ(both[channel], expected[0][channel]) << i;
            ASSERT_EQ(both[2 + channel], expected[1][channel]) << i;
        }
    }
}

/// Two units, each with its own cuts, stage count, feedback and sweep.
void runPhasersSideBySide()
{
    runUnitsSideBySide(
        ModulationMode::Phaser,
        [](UnitPair& units) {
            auto& [first, second] = units;
            first.setHighCut(0.4f);
            second.setLowCut(0.3f);
            second.getEffects().phaser.setParameter(StonedPhaser::Stages, 0.4f);
            second.getEffects().phaser.setParameter(StonedPhaser::Feedback, 0.6f);
            second.getEffects().phaser.setParameter(StonedPhaser::Rate, 0.8f);
            second.getEffects().phaser.setParameter(StonedPhaser::StereoPhase, 0.9f);
        },
        [](ModulationUnit& unit) { unit.getEffects().phaser.setParameter(StonedPhaser::Depth, 0.1f); });
}

// Two units that run the phaser side by side must give, bit for bit, what each gives alone, also while one unit's depth
// ramps; with the wide vectors and without.
TEST(ModulationUnits, RunThePhaserSideBySideAsEachDoesAlone)
{
    // The value found at the start tells whether the wide path may run here. The loop takes false
    // and then that value, so it never turns on what was off; where it was off, both rounds take
    // the plain path.
    const bool wide = widePhaserPairs;
    for (const bool widePairs : {false, wide}) {
        SCOPED_TRACE(testing::Message() << "wide " << widePairs);
        widePhaserPairs = widePairs;
        runPhasersSideBySide();
    }
    widePhaserPairs = wide;
}

/// Two units, each with its own shifts, mode and cuts; the second ramps to a new shift, mix and window.
void runPitchShiftersSideBySide()
{
    runUnitsSideBySide(
        ModulationMode::PitchShifter,
        [](UnitPair& units) {
            auto& [first, second] = units;
            first.setHighCut(0.4f);
            second.setLowCut(0.3f);
            // Only the first entry spells out std::pair: the element type of the list is deduced
            // from it, and the bare braces after it follow. Whichever entry is moved to the front
            // has to name the type.
            for (const auto& [index, value] : {std::pair{PitchShifter::Mode, 0.0f},
                                               {PitchShifter::Mix, 0.7f},
                                               {PitchShifter::Coarse, 0.75f},
                                               {PitchShifter::FineRight, 0.3f}})
                first.getEffects().pitchShifter.setParameter(index, value);
            for (const auto& [index, value] : {std::pair{PitchShifter::Mode, 1.0f},
                                               {PitchShifter::Mix, 1.0f},
                                               {PitchShifter::CoarseLeft, 0.3f},
                                               {PitchShifter::CoarseRight, 0.5f}})
                second.getEffects().pitchShifter.setParameter(index, value);
        },
        [](ModulationUnit& unit) {
            PitchShifter& shifter = unit.getEffects().pitchShifter;
            // The second unit has CoarseLeft at 0.3, so this brings its right setting to the same
            // value. The change thus covers channels whose shifts come to agree, besides the ramps
            // of mix and window.
            shifter.setParameter(PitchShifter::CoarseRight, 0.3f);
            shifter.setParameter(PitchShifter::Mix, 0.4f);
            shifter.setParameter(PitchShifter::WindowShape, 0.8f);
        });
}

/// Two pairs of units with `mode`, set up by `configure`, where `change` has also altered the first unit of the second
/// pair, run as four side by side and as two pairs; `change` alters the second unit of the first pair halfway.
void runFourUnitsSideBySide(ModulationMode mode, const std::function<void(UnitPair&)>& configure,
                            const std::function<void(ModulationUnit&)>& change)
{
    const auto makePairs = [&] {
        std::array<std::unique_ptr<UnitPair>, 2> pairs{makeUnitPair(mode, configure), makeUnitPair(mode, configure)};
        // Comes after makeUnitPair has run the silent sample, so this unit begins the comparison
        // with a change under way. The four units therefore differ from the start, though both
        // pairs were configured alike.
        change((*pairs[1])[0]);
        return pairs;
    };
    // The expected output comes from pairs, not from single units. Pairs are compared with single
    // units in a test of their own, so the two together tie the four to what each unit gives
    // alone.
    const auto inPairs = makePairs();
    const auto inFours = makePairs();
    ASSERT_TRUE(ModulationUnit::canProcessFourSideBySide((*inFours[0])[0], (*inFours[0])[1], (*inFours[1])[0],
                                                         (*inFours[1])[1]));

    std::array<Samples, 8> inputs;
    // Input k has level 0.1 * (k + 1) and seed k + 1, so the eight channels run from 0.1 to 0.8
    // and no two are alike.
    for (std::size_t input = 0; input < inputs.size(); ++input)
        inputs[input] = noise(rate, 0.1f * static_cast<float>(input + 1), static_cast<int>(input) + 1);
    for (int i = 0; i < rate; ++i) {
        if (i == rate / 2) {
            change((*inPairs[0])[1]);
            change((*inFours[0])[1]);
        }
        if (i % blockSize == 0) {
            for (const auto& pairs : {&inPairs, &inFours})
                for (const auto& pair : *pairs)
                    for (ModulationUnit& unit : *pair)
                        unit.processControl();
        }
        const Float4 first{inputs[0][i], inputs[1][i], inputs[2][i], inputs[3][i]};
        const Float4 second{inputs[4][i], inputs[5][i], inputs[6][i], inputs[7][i]};
        auto& [a, b] = *inFours[0];
        auto& [c, d] = *inFours[1];
        // Takes each pair followed by its frame and returns one Float4 per pair: element 0 belongs
        // to a and b, element 1 to c and d, in the lane order of processSideBySide.
        const std::array<Float4, 2> actual = ModulationUnit::processFourSideBySide(a, b, first, c, d, second);
        const std::array<Float4, 2> expected{
            ModulationUnit::processSideBySide((*inPairs[0])[0], (*inPairs[0])[1], first),
            ModulationUnit::processSideBySide((*inPairs[1])[0], (*inPairs[1])[1], second)};
        for (std::size_t pair = 0; pair < 2; ++pair)
            for (int lane = 0; lane < 4; ++lane)
                ASSERT_EQ(actual[pair][lane], expected[pair][lane]) << i << " " << pair << " " << lane;
    }
}

// Four units that run the pitch shifter side by side must give, bit for bit, what they give as two pairs: with their
// own shifts, mixes and windows, while one of them ramps; with the wide instructions and without.
TEST(ModulationUnits, RunFourPitchShiftersAsTwoPairs)
{
    // Kept for the end of the test, since the switch outlives it. The assertions sit in a helper,
    // so the line that restores the value is reached even when one of them fails.
    const bool wide = widePitchShifters;
    for (const bool wideShifters : {false, wide}) {
        SCOPED_TRACE(testing::Message() << "wide " << wideShifters);
        widePitchShifters = wideShifters;
        runFourUnitsSideBySide(
            ModulationMode::PitchShifter,
            [](UnitPair& units) {
                auto& [first, second] = units;
                first.setHighCut(0.4f);
                second.setLowCut(0.3f);
                first.getEffects().pitchShifter.setParameter(PitchShifter::Coarse, 0.75f);
                second.getEffects().pitchShifter.setParameter(PitchShifter::Mode, 1.0f);
                second.getEffects().pitchShifter.setParameter(PitchShifter::CoarseLeft, 0.3f);
            },
            [](ModulationUnit& unit) {
                PitchShifter& shifter = unit.getEffects().pitchShifter;
                shifter.setParameter(PitchShifter::CoarseRight, 0.3f);
                shifter.setParameter(PitchShifter::Mix, 0.4f);
                shifter.setParameter(PitchShifter::WindowShape, 0.8f);
            });
    }
    widePitchShifters = wide;
}

// A chorus that serves two channels must give each what a chorus of its own gives from that channel alone, bit for bit,
// where only the right one takes the offset of the delay: also while the voicing fades and the amount ramps.
TEST(ChorusFlangerTCSCF, ServesEachChannelAsAChorusOfItsOwn)
{
    const std::initializer_list<std::pair<unsigned, float>> settings{{ChorusFlangerTCSCF::Rate, 0.7f},
                                                                     {ChorusFlangerTCSCF::Depth, 0.8f},
                                                                     {ChorusFlangerTCSCF::Amount, 0.6f},
                                                                     {ChorusFlangerTCSCF::Mode, 1.0f}};
    ChorusFlangerTCSCF channels;
    std::array<ChorusFlangerTCSCF, 2> alone;
    start(channels, settings);
    for (ChorusFlangerTCSCF& chorus : alone)
        start(chorus, settings);
    // Set on the shared chorus and on the one for the right channel, but not on the one for the
    // left. If the offset leaked into the left channel, the left comparison would fail.
    channels.setParameter(ChorusFlangerTCSCF::DelayOffset, 0.4f);
    alone[Right].setParameter(ChorusFlangerTCSCF::DelayOffset, 0.4f);

    const std::array<Samples, 2> inputs{noise(rate, 0.5f, 1), noise(rate, 0.3f, 2)};
    for (int i = 0; i < rate; ++i) {
        if (i == rate / 2) {
            // All three must switch before the same sample; the fade and the ramp would otherwise
            // run out of step and the bits would differ.
            for (ChorusFlangerTCSCF* chorus : {&channels, &alone[Left], &alone[Right]}) {
                chorus->setParameter(ChorusFlangerTCSCF::Mode, 0.0f);
                chorus->setParameter(ChorusFlangerTCSCF::Amount, 0.2f);
            }
        }
        if (i % blockSize == 0) {
            channels.processControl();
            for (ChorusFlangerTCSCF& chorus : alone)
                chorus.processControl();
        }
        const Stereo both = channels.tickChannels(stereo(inputs[Left][i], inputs[Right][i]));
        for (const Channel channel : bothChannels) {
            const float input = inputs[channel][i];
            // Each single chorus hears its one channel on both sides and is read on the left, also
            // the one that stands for the right channel. The reference for both channels is thus
            // the left output of tick.
            ASSERT_EQ(both[channel], alone[channel].tick(stereo(input, input))[Left]) << i;
        }
    }
}

// Two units that run the chorus or the flanger side by side must give, bit for bit, what each gives alone: with their
// own cuts, rates, depths, amounts and widths, and while one of them fades to the other voicing and ramps its amount.
TEST(ModulationUnits, RunTheChorusAndTheFlangerSideBySideAsEachDoesAlone)
{
    for (const ModulationMode mode : {ModulationMode::Chorus, ModulationMode::Flanger}) {
        SCOPED_TRACE(static_cast<int>(mode));
        runUnitsSideBySide(
            mode,
            [](UnitPair& units) {
                auto& [first, second] = units;
                first.setHighCut(0.4f);
                second.setLowCut(0.3f);
                for (const auto& [index, value] : {std::pair{ChorusFlangerTCSCF::Rate, 0.9f},
                                                   {ChorusFlangerTCSCF::Depth, 0.8f},
                                                   {ChorusFlangerTCSCF::Amount, 0.7f},
                                                   {ChorusFlangerTCSCF::DelayOffset, 0.6f}})
                    second.getEffects().chorus.setParameter(index, value);
                first.getEffects().chorus.setParameter(ChorusFlangerTCSCF::DelayOffset, 0.2f);
            },
            [mode](ModulationUnit& unit) {
                ModulationEffects& effects = unit.getEffects();
                // Alters the voicing of just the second unit, so from halfway on the pair holds
                // one unit of each kind while it still runs side by side. Going through both modes
                // covers the fade in both directions.
                effects.selectVoicing(mode == ModulationMode::Chorus ? ModulationMode::Flanger
                                                                     : ModulationMode::Chorus);
                effects.chorus.setParameter(ChorusFlangerTCSCF::Amount, 0.3f);
            });
    }
}

// Two units that run the pitch shifter side by side must give, bit for bit, what each gives alone; with the wide
// instructions and without.
TEST(ModulationUnits, RunThePitchShifterSideBySideAsEachDoesAlone)
{
    const bool wide = widePitchShifters;
    for (const bool wideShifters : {false, wide}) {
        SCOPED_TRACE(testing::Message() << "wide " << wideShifters);
        widePitchShifters = wideShifters;
        runPitchShiftersSideBySide();
    }
    widePitchShifters = wide;
}

// Sets a new feedback shortly after another, lets the phaser settle in silence and compares its
// answer to noise. Going from 0.2 to 0.8 and back must sound like never having left 0.2, so a late
// return to the old value must not be dropped as no change.
TEST(StonedPhaser, EndsOnTheFeedbackSetLastEvenIfThatIsTheOldOne)
{
    const auto settledAfter = [](std::initializer_list<float> feedbacks) {
        StonedPhaser phaser;
        start(phaser, {{StonedPhaser::Colour, 1.0f},
                       {StonedPhaser::Stages, 0.25f},
                       {StonedPhaser::Depth, 0.5f},
                       {StonedPhaser::Feedback, 0.2f}});
        // Each value gets two blocks of silence before the next one. The lists compared must be
        // equally long, so that the runs cover the same number of samples and their noise begins
        // at the same moment of the sweep.
        for (const float feedback : feedbacks) {
            phaser.setParameter(StonedPhaser::Feedback, feedback);
            play(phaser, silence(2 * blockSize));
        }
        play(phaser, silence(9600));
        return play(phaser, noise(4800)).left;
    };
    const Samples unchanged = settledAfter({0.2f, 0.2f});
    EXPECT_LT(peak(difference(settledAfter({0.8f, 0.2f}), unchanged)), 1e-5f);
    // Shows that the feedback is audible with these settings; without it the check above could
    // pass for a phaser that ignores the parameter.
    EXPECT_GT(peak(difference(settledAfter({0.2f, 0.8f}), unchanged)), 0.05f);
}

// Uses a constant input of 1, so the output reads directly as the response at 0 Hz: 1 for the
// first type, 0 for the one at 0.2 and -1 for the last. The second change comes in the middle of
// the first fade.
TEST(ModulatedFilter, CrossfadesToEachNewResponseInTurn)
{
    ModulatedFilter filter;
    start(filter, {{ModulatedFilter::Cutoff, 0.5f}, {ModulatedFilter::Resonance, 0.0f}});
    play(filter, Samples(4864, 1.0f));
    filter.setParameter(ModulatedFilter::Type, 0.2f);
    // The last sample of the sixth block follows five control steps, as play runs one after each
    // block. The fade from 1 to 0 then stands at 5 of 15, which leaves 1 - 5/15, about 0.667.
    EXPECT_NEAR(play(filter, Samples(6 * blockSize, 1.0f)).left.back(), 1.0f - 5.0f / 15.0f, 1e-3f);
    filter.setParameter(ModulatedFilter::Type, 1.0f);
    const Samples rest = play(filter, Samples(4800, 1.0f)).left;
    EXPECT_NEAR(rest.back(), -1.0f, 1e-4f);
    // The way from about 0.667 to -1 is a swing of 1.667. In steps below 0.001 it needs more than
    // 1600 samples, so neither cutting the first fade short nor jumping to the last response can
    // pass.
    EXPECT_LT(largestStep(rest), 0.001f);
}

// Settings past 1 must give exactly the samples of 1. The value -1 belongs in the list too, since
// half a cycle behind is the same phase as half a cycle ahead.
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

// A full shift moves the 3000 Hz tone up to 4000 Hz, while the unwanted image would lie as far
// below, at 2000 Hz. It must stay under 0.002 of a tone of level 1, about -54 dB, at both sample
// rates.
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

// Sends a single impulse into the left channel, whose output is then the impulse response itself.
TEST(Diffuser, IsAnAllPassWhoseFirstEchoComesAfterItsShortestDelay)
{
    for (const float dense : {0.0f, 1.0f}) {
        Diffuser diffuser;
        start(diffuser, {{Diffuser::Size, 1.0f}, {Diffuser::Amount, 0.8f}, {Diffuser::Dense, dense}});
        const Audio output = play(diffuser, {impulse(6 * rate), silence(6 * rate)});
        // The direct path is cos(0.8) taken eight times over: 0.6967 to the eighth power is about
        // 0.0555. After it, samples 1 to 575 must be exactly zero and the first echo falls on 576.
        EXPECT_NEAR(output.left[0], std::pow(std::cos(0.8f), 8.0f), 1e-5f);
        EXPECT_EQ(peak(part(output.left, 1, 575)), 0.0f);
        EXPECT_NE(output.left[576], 0.0f);
        // An all-pass keeps energy, so both channels together must hold the 1 of the impulse. The
        // run is six seconds long because energy still ringing at its end would be missing from
        // the sum. The next check makes sure that part of it crosses to the right.
        EXPECT_NEAR(energy(output.left) + energy(output.right), 1.0, 1e-3);
        EXPECT_GT(energy(output.right), 0.001);
    }
}

TEST(Diffuser, SpreadsItsEchoesByTheSizeAndPassesTheInputAtAmountZero)
{
    struct Case {
        float size;
        int firstEcho;
    };
    // At size 0 the delays shrink to 5 %.
    for (const Case test : {Case{1.0f, 576}, Case{0.0f, 26}}) {
        Diffuser diffuser;
        start(diffuser, {{Diffuser::Size, test.size}, {Diffuser::Amount, 0.8f}});
        const Samples output = play(diffuser, {impulse(rate), silence(rate)}).left;
        EXPECT_EQ(peak(part(output, 1, test.firstEcho - 1)), 0.0f) << test.size;
        EXPECT_NE(output[test.firstEcho], 0.0f) << test.size;
    }
    Diffuser diffuser;
    // At amount 0 the direct factor is cos(0) = 1, so the input must come through unaltered, even
    // with the movement fully on.
    start(diffuser, {{Diffuser::Amount, 0.0f}, {Diffuser::Movement, 1.0f}});
    const Audio input = {noise(rate), noise(rate, 0.5f, 2)};
    const Audio output = play(diffuser, input);
    EXPECT_LT(peak(difference(output.left, input.left)), 1e-6f);
    EXPECT_LT(peak(difference(output.right, input.right)), 1e-6f);
}

// Changes the bank while its tail still rings and wants exact zeros from the first sample on. The
// second round returns to the bank used first, which must not bring back what it held before it
// was left.
TEST(Diffuser, DropsItsTailWhenTheBankChanges)
{
    for (const float dense : {0.0f, 1.0f}) {
        Diffuser diffuser;
        start(diffuser, {{Diffuser::Amount, 0.8f}, {Diffuser::Dense, dense}});
        // Each bank in turn rings on, until the other takes over.
        for (const float next : {1.0f - dense, dense}) {
            play(diffuser, {noise(rate / 10), noise(rate / 10, 0.5f, 2)});
            // Proves that there is a tail to drop; otherwise the silence after the change would
            // mean nothing.
            EXPECT_GT(peak(play(diffuser, {silence(blockSize), silence(blockSize)}).left), 0.01f);
            diffuser.setParameter(Diffuser::Dense, next);
            EXPECT_EQ(peak(play(diffuser, {silence(rate / 10), silence(rate / 10)}).left), 0.0f) << next;
        }
    }
}

// The coarse settings span 12 semitones and the fine ones 1 semitone to either side of 0.5, and
// the sum is held within 13. The last case adds 0 + 6 - 1 + 0.5 = 5.5; the first would reach 24
// and stops at 13.
TEST(PitchShifter, AddsTheShiftsOfBothAndOneChannelUpToThirteenSemitones)
{
    struct Case {
        float coarse, coarseLeft, fine, fineLeft;
        double semitones;
    };
    const Case cases[] = {
        {1.0f, 1.0f, 0.5f, 0.5f, 13.0}, {0.0f, 0.0f, 0.5f, 0.5f, -13.0}, {0.75f, 0.5f, 0.5f, 0.5f, 6.0},
        {0.5f, 0.5f, 1.0f, 1.0f, 2.0},  {0.5f, 0.75f, 0.0f, 0.75f, 5.5},
    };
    for (const Case& test : cases) {
        PitchShifter shifter;
        start(shifter, {{PitchShifter::Mode, 0.5f},
                        {PitchShifter::Mix, 1.0f},
                        {PitchShifter::Coarse, test.coarse},
                        {PitchShifter::CoarseLeft, test.coarseLeft},
                        {PitchShifter::Fine, test.fine},
                        {PitchShifter::FineLeft, test.fineLeft}});
        const Samples output = play(shifter, tone(1000.0, 2 * rate)).left;
        const double hertz = 1000.0 * std::exp2(test.semitones / 12.0);
        // Leaves out the first half second, then measures over one second. For 6 semitones the
        // target is about 1414 Hz. A tolerance of 1 % is roughly a sixth of a semitone, fine
        // enough to tell 13 from 12.
        EXPECT_NEAR(frequencyOf(part(output, rate / 2, rate)) / hertz, 1.0, 0.01) << test.semitones;
    }
}

// With and without the wide instructions, a shifter gives the same bits: in each mode, through a change of shift that
// brings the channels into step, and while its window ramps to a blend of two tables.
TEST(PitchShifter, GivesTheSameBitsWithTheWideInstructionsAsWithout)
{
    const bool wide = widePitchShifters;
    // The switch must start out as the processor allows. That also requires every earlier test in
    // the same process to have restored it.
    EXPECT_EQ(wide, __builtin_cpu_supports("avx2") != 0);
    for (const float mode : {0.0f, 0.5f, 1.0f}) {
        std::vector<Samples> runs;
        for (const bool wideShifter : {wide, false}) {
            widePitchShifters = wideShifter;
            PitchShifter shifter;
            start(shifter, {{PitchShifter::Mode, mode},
                            {PitchShifter::Mix, 0.8f},
                            {PitchShifter::CoarseLeft, 0.75f},
                            {PitchShifter::CoarseRight, 0.25f}});
            Samples& run = runs.emplace_back();
            // The first lap runs with differing shifts. The settings at its end take effect in the
            // second lap: the right channel gets the left one's 0.75, and the window starts to
            // ramp.
            for (const std::uint32_t seed : {1, 3}) {
                const Audio output = play(shifter, {noise(rate / 2, 0.5f, seed), noise(rate / 2, 0.8f, seed + 1)});
                run.insert(run.end(), output.left.begin(), output.left.end());
                run.insert(run.end(), output.right.begin(), output.right.end());
                shifter.setParameter(PitchShifter::CoarseRight, 0.75f);
                shifter.setParameter(PitchShifter::WindowShape, 0.8f);
            }
        }
        widePitchShifters = wide;
        // Compares bytes instead of values, so that 0 and -0 count as different and equal NaN
        // patterns as the same.
        EXPECT_EQ(std::memcmp(runs[0].data(), runs[1].data(), runs[0].size() * sizeof(float)), 0) << mode;
    }
}

// Starts the channels 6 semitones up and 6 down, then gives the right one the shift of the left.
// Equal shifts alone would not make the outputs equal, as the grains of the two channels may stand
// at different places.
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
        // Compares just the last of six seconds, so the channels have five to fall into step. The
        // peak check above covers the whole run, including the time in which the right channel is
        // being moved.
        EXPECT_LT(peak(part(difference(output.left, output.right), 5 * rate, rate)), 1e-4f) << mode;
    }
}

// A transient must shorten the crossfade in progress without moving its relative position.
TEST(GrainScheduler, SqueezesTheRunningCrossfadeAtATransient)
{
    GrainScheduler grains;
    grains.configure({.minLength = 480.0f, .maxLength = 24000.0f, .baseLength = 4000.0f, .followsTransients = true});
    grains.restart();
    // Makes 999 quiet steps, so the transient that follows is step 1000 of a crossfade of 4000.
    for (int sample = 1; sample < 1000; ++sample)
        grains.advance(0.0f);
    grains.advance(1.0f);
    // A quarter of the way through 4000 samples becomes a quarter of the way through 480.
    const auto& [entering, leaving] = grains.tapsOf(Left);
    // The entering tap counts from the start of its fade in: 1000 of 4000 becomes 120 of 480, the
    // minimum length. The counter of the leaving tap has its own fade in behind it, so that part
    // is subtracted before its place in the fade out is compared.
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
    // The right shift alternates between differing from the left one and matching it, so the
    // channels are brought together again and again. Round r plays 300 + r samples, which makes
    // the changes fall at ever different places within the grains.
    for (int round = 0; round < 400; ++round) {
        shifter.setParameter(PitchShifter::CoarseRight, round % 2 == 0 ? 0.25f : 0.75f);
        ASSERT_LT(peak(play(shifter, noise(300 + round)).right), 2.0f) << round;
    }
}

// Both detunes at 0.5 mean no shift, so the wet signal is the input 25 ms earlier and can be
// checked frame by frame. Width scales the side signal by twice its value: at 1, mid plus twice
// the side is 1.5 l - 0.5 r. A mix of 0.25 at level 2 gives 0.75 * 2 = 1.5 dry and 0.5 wet.
TEST(MicroShifter, DelaysByHalfItsRingThenMixesWidensAndScales)
{
    struct Case {
        float width, mix, level;
        /// Of the dry frame and the frame 25 ms before.
        std::function<std::pair<float, float>(float, float, float, float)> expected;
    };
    const Case cases[] = {
        {0.5f, 1.0f, 1.0f, [](float, float, float l, float r) { return std::pair(l, r); }},
        {0.0f, 1.0f, 1.0f, [](float, float, float l, float r) { return std::pair((l + r) / 2, (l + r) / 2); }},
        {1.0f, 1.0f, 1.0f,
         [](float, float, float l, float r) { return std::pair(1.5f * l - 0.5f * r, 1.5f * r - 0.5f * l); }},
        {0.5f, 0.0f, 0.5f, [](float l, float r, float, float) { return std::pair(0.5f * l, 0.5f * r); }},
        {0.5f, 0.25f, 2.0f,
         [](float l, float r, float dl, float dr) { return std::pair(1.5f * l + 0.5f * dl, 1.5f * r + 0.5f * dr); }},
    };
    const Audio input = {noise(rate / 2), noise(rate / 2, 0.5f, 2)};
    // A fortieth of a second is 25 ms. The loop starts at this index, because earlier frames have
    // no delayed partner to read.
    constexpr int delay = rate / 40;
    for (const Case& test : cases) {
        MicroShifter shifter;
        start(shifter, {{MicroShifter::LeftDetune, 0.5f},
                        {MicroShifter::RightDetune, 0.5f},
                        {MicroShifter::Width, test.width},
                        {MicroShifter::Mix, test.mix},
                        {MicroShifter::Level, test.level},
                        {MicroShifter::ModulationDepth, 1.0f}});
        const Audio output = play(shifter, input);
        for (int i = delay; i < rate / 2; i += 97) {
            const auto [left, right] =
                test.expected(input.left[i], input.right[i], input.left[i - delay], input.right[i - delay]);
            ASSERT_NEAR(output.left[i], left, 1e-6f) << test.width << ", " << test.mix << ", " << i;
            ASSERT_NEAR(output.right[i], right, 1e-6f) << test.width << ", " << test.mix << ", " << i;
        }
    }
}

// Detunes the channels in opposite directions: 1000 Hz must become about 1059.5 Hz on the left and
// 943.9 Hz on the right.
TEST(MicroShifter, DetunesEachChannelByUpToASemitoneWithoutClicks)
{
    MicroShifter shifter;
    start(shifter, {{MicroShifter::LeftDetune, 1.0f},
                    {MicroShifter::RightDetune, 0.0f},
                    {MicroShifter::Width, 0.5f},
                    {MicroShifter::Mix, 1.0f},
                    {MicroShifter::Level, 1.0f}});
    // The reader jumps back about every half second.
    const Audio output = play(shifter, {tone(1000.0, 3 * rate), tone(1000.0, 3 * rate)});
    const double semitone = std::exp2(1.0 / 12.0);
    EXPECT_NEAR(frequencyOf(part(output.left, rate / 10, 2 * rate)), 1000.0 * semitone, 1.0);
    EXPECT_NEAR(frequencyOf(part(output.right, rate / 10, 2 * rate)), 1000.0 / semitone, 1.0);
    // A pure tone moves by small steps from sample to sample, so a badly joined jump of the reader
    // would stand out here. The two seconds examined hold several such jumps, and the onset is
    // left out.
    EXPECT_LT(largestStep(part(output.left, rate / 10, 2 * rate)), 0.04f);
    EXPECT_LT(largestStep(part(output.right, rate / 10, 2 * rate)), 0.04f);
}

} // namespace
} // namespace dsptest

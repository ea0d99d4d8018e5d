/*
 * Checks how tempo, note lengths and rates turn into one another, for the delay time and for the
 * rate and phase of an LFO. Where no tempo is given, the expected numbers rest on 120 beats per
 * minute, or two beats a second. A rule that returns in several tests is that the control moves to
 * its note at once, while the rate that sounds stays until a tempo is set.
 */
#include <dsp/engine/DelayTime.h>
#include <dsp/engine/SharedRate.h>
#include <dsp/primitives/LFOHelper.h>

#include <gtest/gtest.h>

namespace KV::DSP {
namespace {

TEST(DelayTime, KeepsItsLengthOrItsPlaceWhenTheModeChanges)
{
    struct Case {
        DelayTime before;
        TimeMode mode;
        double tempo;
        float value, milliseconds;
    };
    // Free reaches 2000 ms at 1.0, so 0.24 is 480 ms and goes to the quarter note of 500. 0.1875
    // is 375 ms, half-way between 250 and 500, and takes the longer note. From Straight to Triplet
    // the place is kept instead, so 500 ms become 333.3.
    const Case cases[] = {
        {{0.24f, TimeMode::Free}, TimeMode::Straight, 120.0, 0.5625f, 500.0f},
        {{0.1875f, TimeMode::Free}, TimeMode::Straight, 120.0, 0.5625f, 500.0f}, // A tie.
        {{0.0f, TimeMode::Free}, TimeMode::Dotted, 120.0, 0.0f, 46.875f},
        {{0.6f, TimeMode::Straight}, TimeMode::Free, 120.0, 0.25f, 500.0f},
        {{0.6f, TimeMode::Straight}, TimeMode::Triplet, 120.0, 0.5625f, 1000.0f / 3.0f},
        {{1.0f, TimeMode::Straight}, TimeMode::Dotted, 120.0, 0.8125f, 3000.0f},
        {{1.0f, TimeMode::Straight}, TimeMode::Free, 120.0, 1.0f, 2000.0f},
    };
    for (const Case& test : cases) {
        const DelayTime after = test.before.inMode(test.mode, test.tempo);
        EXPECT_FLOAT_EQ(after.value, test.value);
        EXPECT_FLOAT_EQ(after.milliseconds(test.tempo), test.milliseconds);
    }
}

TEST(DelayTime, StepsDownToTheLongestNoteThatFitsTheTempo)
{
    const DelayTime fitted = DelayTime{1.0f, TimeMode::Straight}.fittedTo(30.0);
    EXPECT_FLOAT_EQ(fitted.value, 0.74999875f);
    EXPECT_EQ(fitted.milliseconds(30.0), 4000.0f);
    // The fitted note is a half note, 4000 ms at 30 beats per minute. At 120 it lasts 1000 ms, yet
    // the value stays: fitting does not climb back to the longer note first asked for.
    EXPECT_EQ(fitted.fittedTo(120.0).value, fitted.value);
}

TEST(SyncHelper, EveryNoteHasTheRateThatItsTextNames)
{
    // Limits this wide keep every note of the list within reach.
    SyncHelper helper({.minSyncedRate = 0.0, .maxSyncedRate = 1000.0, .firstNote = 1, .lastNote = 39});
    helper.setSyncEnabled(true);
    for (int slot = 0; slot < 39; ++slot) {
        const float normalized = (static_cast<float>(slot) + 0.5f) / 39.0f;
        const std::string text = helper.rateText(normalized);
        const double factor = text.ends_with('T') ? 2.0 / 3.0 : text.ends_with('.') ? 1.5 : 1.0;
        // "1/4." gives 4 × 1 / 4 × 1.5 = 1.5 beats, so 1.333 Hz at two beats a second. `stod`
        // stops at the slash and at the T.
        const double beats = 4.0 * std::stod(text) / std::stod(text.substr(text.find('/') + 1)) * factor;
        helper.setNormalizedRate(normalized);
        EXPECT_NEAR(helper.getRate() * beats, 2.0, 1e-6) << text;
        EXPECT_NEAR(helper.getNormalizedRate(), normalized, 1e-6) << text;
    }
    EXPECT_EQ(helper.rateText(-0.5f), "Error!");
}

TEST(SyncHelper, SwitchingToSyncKeepsTheRateAndMovesTheControlToTheNearestNote)
{
    SyncHelper helper;
    EXPECT_EQ(helper.rateText(0.0f), "0.10 Hz");
    EXPECT_EQ(helper.rateText(1.0f), "10.00 Hz");
    helper.setRate(5.0);
    helper.setSyncEnabled(true);
    // The rate waits for a tempo, though the control already shows "1/16.". That note is 0.375
    // beats, which is 5.333 Hz at 120 and 2.667 Hz at 60.
    EXPECT_EQ(helper.getRate(), 5.0);
    EXPECT_EQ(helper.rateText(static_cast<float>(helper.getNormalizedRate())), "1/16.");
    helper.setTempo(60.0);
    EXPECT_NEAR(helper.getRate(), 8.0 / 3.0, 1e-6);
}

TEST(LFOHelper, ANewSampleRateKeepsTheHertzAndMovesASyncedControlToItsNote)
{
    struct Case {
        double normalized, afterRateChange;
    };
    // At 120 beats per minute, 0.5 is the fast edge of "1/4." and 0.03125 lies within "4/1", the last note.
    for (const Case test : {Case{0.5, 1.0 - 23.0 / 44.0}, {0.03125, 0.0}}) {
        LFOHelper lfo;
        lfo.setSampleRate(44100.0);
        lfo.setSyncEnabled(true);
        lfo.setNormalizedRate(test.normalized);
        const double hertz = lfo.getRate();
        const double chosen = lfo.getNormalizedRate();
        EXPECT_NEAR(chosen, test.normalized, 1e-12);
        lfo.setSampleRate(44100.0);
        EXPECT_EQ(lfo.getNormalizedRate(), chosen);

        lfo.setSampleRate(48000.0);
        EXPECT_NEAR(lfo.getNormalizedRate(), test.afterRateChange, 1e-12);
        EXPECT_EQ(lfo.getRate(), hertz);
        // One step moves the phase by hertz / 48000, and the output rises by 2 over a cycle.
        EXPECT_FLOAT_EQ(lfo.advance(), static_cast<float>(hertz * 2.0 / 48000.0));
    }
}

TEST(SharedRate, ANoteBeyondTheLimitsSoundsUntilTheNextTempo)
{
    struct Case {
        double tempo;
        float normalized;
        double chosenHertz, movedTo, allowedHertz;
    };
    // At 120 the note of 1/32 gives 16 Hz, which is too fast. The control moves to 1/16 at once,
    // but its 8 Hz come only with `applyTempo`. At 60 a note of 16 beats gives way to one of 8
    // beats in the same manner.
    for (const Case test :
         {Case{120.0, 1.0f, 16.0, 1.0 - 3.0 / 22.0, 8.0}, {60.0, 0.0f, 1.0 / 16.0, 3.0 / 22.0 + 1e-5, 0.125}}) {
        SharedRate rate;
        rate.setSynced(true, test.tempo);
        rate.setNormalized(test.normalized, test.tempo);
        EXPECT_EQ(rate.setting().rate, test.chosenHertz);
        EXPECT_NEAR(rate.helper().getNormalizedRate(), test.movedTo, 1e-6);
        rate.applyTempo(test.tempo);
        EXPECT_EQ(rate.setting().rate, test.allowedHertz);
    }
}

TEST(RateCurve, EveryShapeSpansItsRangeAndCanBeInverted)
{
    using enum RateCurve::Shape;
    // Power gives 1 + 3 × 0.5² = 1.75. The Period shapes move evenly in 1 / rate, from 1 to 0.25,
    // so half-way is 0.625 or 1.6 Hz. PeriodWithPower bends from the fast end: 0.25 + 0.75 × 0.5²
    // = 7/16.
    const std::pair<RateCurve::Shape, double> ratesHalfWay[] = {
        {Linear, 2.5},
        {Power, 1.75},
        {Exponential, 2.0},
        {Pitch, 2.0},
        {PitchWithPower, 1.41421356},
        {Period, 1.6},
        {PeriodWithPower, 16.0 / 7.0},
    };
    for (const auto& [shape, halfWay] : ratesHalfWay) {
        const RateCurve curve{.shape = shape, .minimum = 1.0, .maximum = 4.0, .power = 2.0};
        EXPECT_NEAR(curve.rateAt(0.0), 1.0, 1e-9);
        EXPECT_NEAR(curve.rateAt(0.5), halfWay, 1e-6);
        EXPECT_NEAR(curve.rateAt(1.0), 4.0, 1e-9);
        EXPECT_NEAR(curve.positionOf(curve.rateAt(0.3)), 0.3, 1e-9);
    }
}

TEST(LFOHelper, GlidesToTheSongPositionTheShortWayRoundAndOnlyWhilePlaying)
{
    LFOHelper lfo;
    lfo.setSampleRate(1e12); // The phase all but stands still.
    lfo.setSyncEnabled(true);
    lfo.setRate(2.0);
    lfo.setPosition(0.45, false);
    EXPECT_EQ(lfo.value(), 0.0f);
    lfo.setPosition(0.45, true);
    EXPECT_FLOAT_EQ(lfo.value(), 0.9f);

    lfo.setSmoothResync(true);
    lfo.setPosition(-3.45, true);
    // -3.45 wraps to a phase of 0.55, only 0.1 ahead of 0.45. After 250 samples a quarter of that
    // is done: phase 0.475, value 0.95. The target reads 2 × 0.55 - 2 = -0.9.
    for (int sample = 0; sample < 250; ++sample)
        lfo.advance();
    EXPECT_NEAR(lfo.value(), 0.95f, 1e-5f);
    for (int sample = 0; sample < 2000; ++sample)
        lfo.advance();
    EXPECT_NEAR(lfo.value(), -0.9f, 1e-5f);
}

} // namespace
} // namespace KV::DSP

/*
 * Runs a stereo signal through a high cut, a low cut, the selected effect and an optional
 * diffuser. Each cut and effect stage has a smoothed mix, so setters only move targets and stages
 * fade in and out. `takeMixes` turns the mixes into the blend shares and the `audibleEffects` bits
 * that the audio path reads, and has to follow any movement of the mixes. `run` handles one unit
 * with its fades; the side-by-side functions handle two or four units at once and leave the fades
 * out.
 */
#include <dsp/engine/ModulationUnit.h>

#include <bit>
#include <cassert>

namespace KV::DSP {

ModulationUnit::ModulationUnit(float rate, int blockSize) : sampleRate(rate), effects(rate, blockSize)
{
    for (OnePoleSmoother<float>& mix : mixes)
        mix.configure(coefficientFor95Percent(0.025, sampleRate), 0.001);
    // In samples, for a fade of 80 ms: 3840 at 48 kHz.
    bypassFade.setLength(sampleRate * 0.080000006f);
    lowCut.setDamping(2.0f);
    setLowCut(0.0f);
    highCut.setHighShelf(20000.0, -10.0f, 1.6666666f, sampleRate);
    takeMixes();

    diffuser.prepare(sampleRate, blockSize);
    diffuser.setParameter(Diffuser::Size, 0.5f);
    effects.forEach([](FXPLUGIN::IDSPCore& effect) { effect.startProcessing(); });
}

// The cutoff rises exponentially: 0 gives 10 Hz, 0.5 gives 100 Hz and 1 gives 1000 Hz. At 0 the
// stage fades out.
void ModulationUnit::setLowCut(float value) noexcept
{
    setStageOn(LowCutStage, value != 0.0f);
    lowCut.setCutoff(std::pow(10.0f, 2.0f * value + 1.0f), 1.0f, sampleRate);
}

// The frequency rises linearly from 200 Hz to 20 kHz, with 0.5 at 10.1 kHz. At 1 the stage fades
// out.
void ModulationUnit::setHighCut(float value) noexcept
{
    setStageOn(HighCutStage, value != 1.0f);
    highCut.setFrequency(200.0f + 19800.0f * value, sampleRate);
}

void ModulationUnit::selectEffect(ModulationMode mode)
{
    for (std::size_t index = 0; index < effectOrder.size(); ++index) {
        // The chorus stage serves two modes, so the two calls after the loop look after it.
        if (effectOrder[index] == ModulationMode::Chorus)
            continue;
        const bool selected = effectOrder[index] == mode;
        // Only a silent effect is reset. One that is still fading out would jump if its state were
        // cleared, so it carries on from where it is.
        if (selected && mixes[FirstEffectStage + index].value() == 0.0f)
            effects.reset(mode);
        setStageOn(FirstEffectStage + index, selected);
    }
    setChorusActive(mode == ModulationMode::Chorus);
    setFlangerActive(mode == ModulationMode::Flanger);
    shifting = mode == ModulationMode::PitchShifter || mode == ModulationMode::MicroPitcher;
}

void ModulationUnit::setChorusActive(bool on)
{
    setVoicingActive(chorusOn, on, ModulationMode::Chorus);
}

void ModulationUnit::setFlangerActive(bool on)
{
    setVoicingActive(flangerOn, on, ModulationMode::Flanger);
}

// Going from chorus to flanger keeps the shared stage up and changes the voicing at once, without
// a reset while the stage is still audible.
void ModulationUnit::setVoicingActive(bool& voicingOn, bool on, ModulationMode voicing)
{
    if (on && mixes[chorusStage].value() == 0.0f)
        effects.reset(voicing);
    voicingOn = on;
    if (on)
        effects.selectVoicing(voicing);
    // Either voicing holds the stage on. Going from flanger to chorus, `setFlangerActive(false)`
    // comes last and must not fade out the chorus just selected.
    setStageOn(chorusStage, chorusOn || flangerOn);
}

void ModulationUnit::setStageOn(std::size_t stage, bool on) noexcept
{
    mixes[stage].setTarget(on ? 1.0f : 0.0f);
    mixesMoving = true;
}

void ModulationUnit::setBypassed(bool on) noexcept
{
    // The mixes do not move while the unit is idle, so they are brought up to date as it wakes.
    if (bypassed && !bypassFade.isRunning() && !on) {
        for (OnePoleSmoother<float>& mix : mixes)
            mix.snap();
        takeMixes();
    }
    bypassed = on;
    // The fade's value is the share of the unprocessed input, so 1 is fully bypassed.
    bypassFade.start(on ? 1.0f : 0.0f);
}

void ModulationUnit::reset()
{
    // The mixes settle first, so that `audibleEffects` no longer includes effects that were fading
    // out. Those are at zero now and get their reset in `selectEffect`.
    for (OnePoleSmoother<float>& mix : mixes)
        mix.snap();
    takeMixes();
    lowCut.clear();
    highCut.clear();
    // The others are reset when they are selected.
    forEachBit(audibleEffects, [&](std::size_t index) { effects.reset(effectOrder[index]); });
    if (shifting)
        effects.pitchShifter.reset();
    diffuser.reset();
}

void ModulationUnit::processControl()
{
    effects.forEach([](auto& effect) { effect.processControl(); });
}

// A mix of 0.25 gives shares of 0.75 for the signal before the stage and 0.25 for the one after
// it. An effect counts as audible until its mix is exactly zero, and only audible effects are run.
void ModulationUnit::takeMixes() noexcept
{
    for (std::size_t stage = 0; stage < mixes.size(); ++stage) {
        const float mix = mixes[stage].value();
        shares[stage] = {broadcast(1.0f - mix), broadcast(mix)};
    }
    audibleEffects = 0;
    for (std::size_t index = 0; index < effectOrder.size(); ++index) {
        if (mixes[FirstEffectStage + index].value() != 0.0f)
            audibleEffects |= laneBit(index);
    }
}

void ModulationUnit::stepMixes() noexcept
{
    mixesMoving = false;
    // `step` stands before the `||`, so that every mix advances even after one has reported
    // movement.
    for (OnePoleSmoother<float>& mix : mixes)
        mixesMoving = mix.step() || mixesMoving;
    takeMixes();
}

// As blend() with the stage's mix.
inline Stereo ModulationUnit::blendStage(std::size_t stage, Stereo from, Stereo to) const noexcept
{
    return shares[stage].from * from + shares[stage].to * to;
}

inline Stereo ModulationUnit::runCuts(Stereo signal) noexcept
{
    if (mixes[HighCutStage].value() != 0.0f)
        signal = blendStage(HighCutStage, signal, highCut.process(signal));
    // The low cut keeps running while it is off, so that it comes in without a thump.
    const Stereo withoutLows = lowCut.highPass(signal);
    if (mixes[LowCutStage].value() != 0.0f)
        signal = blendStage(LowCutStage, signal, withoutLows);
    return signal;
}

inline Stereo ModulationUnit::runStages(Stereo signal) noexcept
{
    signal = runCuts(signal);
    return audibleEffects != 0 || diffuserOn ? runEffects(signal) : signal;
}

inline Stereo ModulationUnit::runEffect(std::size_t index, Stereo signal) noexcept
{
    return blendStage(FirstEffectStage + index, signal, effects.tick(effectOrder[index], signal));
}

// Apart, so that the cuts alone run without the calls' saving of registers. Only while effects cross-fade is more than
// one audible, and the loop over them is apart too, for the same reason.
[[gnu::noinline]] Stereo ModulationUnit::runEffects(Stereo signal) noexcept
{
    if (audibleEffects != 0)
        signal = hasOneBit(audibleEffects)
                     ? runEffect(static_cast<std::size_t>(std::countr_zero(audibleEffects)), signal)
                     : crossfadeEffects(signal);
    return diffuserOn ? diffuser.tick(signal) : signal;
}

// The effects run in series, in the order of `effectOrder`: each takes the blended output of the
// one before.
[[gnu::noinline]] Stereo ModulationUnit::crossfadeEffects(Stereo signal) noexcept
{
    forEachBit(audibleEffects, [&](std::size_t index) { signal = runEffect(index, signal); });
    return signal;
}

Stereo ModulationUnit::run(Stereo input) noexcept
{
    if (mixesMoving)
        stepMixes();
    // Once the fade into bypass is over the state is cleared, so that no old sound returns when
    // the unit wakes.
    if (bypassFade.step() && bypassed) {
        reset();
        return input;
    }
    const Stereo output = runStages(input);
    return bypassFade.isRunning() ? blend(output, input, bypassFade.value()) : output;
}

// As `runCuts` of each, with the low cuts side by side.
[[gnu::always_inline]] inline void ModulationUnit::runCutsSideBySide(ModulationUnit& a, ModulationUnit& b,
                                                                     Stereo& first, Stereo& second) noexcept
{
    if (a.mixes[HighCutStage].value() != 0.0f)
        first = a.blendStage(HighCutStage, first, a.highCut.process(first));
    if (b.mixes[HighCutStage].value() != 0.0f)
        second = b.blendStage(HighCutStage, second, b.highCut.process(second));
    const Float4 signals = sideBySide(first, second);
    const Float4 withoutLows = StereoFilter::highPassSideBySide(a.lowCut, b.lowCut, signals);
    if (a.mixes[LowCutStage].value() != 0.0f)
        first = a.blendStage(LowCutStage, first, firstFrameOf(withoutLows));
    if (b.mixes[LowCutStage].value() != 0.0f)
        second = b.blendStage(LowCutStage, second, secondFrameOf(withoutLows));
}

// Stands in for `run` on two units, but neither steps the mixes nor applies the bypass fade or the
// diffuser, so these must be at rest. Both units need the same single audible effect, as only the
// bits of `a` are looked at.
Float4 ModulationUnit::processSideBySide(ModulationUnit& a, ModulationUnit& b, Float4 inputs) noexcept
{
    // The blends below use 0, 1 and 2 as effect indices, so a new order must fail to compile.
    static_assert(effectOrder[0] == ModulationMode::Phaser && effectOrder[1] == ModulationMode::Chorus &&
                  effectOrder[2] == ModulationMode::PitchShifter);
    Stereo first = firstFrameOf(inputs);
    Stereo second = secondFrameOf(inputs);
    runCutsSideBySide(a, b, first, second);
    const Float4 dry = sideBySide(first, second);
    const auto blendBoth = [&](std::size_t index, Float4 wet) {
        const std::size_t stage = FirstEffectStage + index;
        return sideBySide(a.blendStage(stage, first, firstFrameOf(wet)),
                          b.blendStage(stage, second, secondFrameOf(wet)));
    };
    // The effects take the signals after the cuts, and each unit then blends with its own mix.
    if (a.audibleEffects == phaserBit)
        return blendBoth(0, StonedPhaser::tickSideBySide(a.effects.phaser, b.effects.phaser, dry));
    if (a.audibleEffects == chorusBit)
        return blendBoth(1, ChorusFlangerTCSCF::tickSideBySide(a.effects.chorus, b.effects.chorus, dry));
    // The only other effect that `canProcessSideBySide` lets through.
    assert(a.audibleEffects == pitchShifterBit);
    return blendBoth(2, PitchShifter::tickSideBySide(a.effects.pitchShifter, b.effects.pitchShifter, dry));
}

// For four units whose only audible effect is the pitch shifter; this is not checked here. As with
// two units, mixes and fades are left alone.
std::array<Float4, 2> ModulationUnit::processFourSideBySide(ModulationUnit& a, ModulationUnit& b, Float4 inputs,
                                                            ModulationUnit& c, ModulationUnit& d,
                                                            Float4 otherInputs) noexcept
{
    Stereo first = firstFrameOf(inputs);
    Stereo second = secondFrameOf(inputs);
    Stereo third = firstFrameOf(otherInputs);
    Stereo fourth = secondFrameOf(otherInputs);
    runCutsSideBySide(a, b, first, second);
    runCutsSideBySide(c, d, third, fourth);
    const auto [wet, otherWet] =
        PitchShifter::tickFourSideBySide(a.effects.pitchShifter, b.effects.pitchShifter, sideBySide(first, second),
                                         c.effects.pitchShifter, d.effects.pitchShifter, sideBySide(third, fourth));
    // The pitch shifter's place in `effectOrder`, which `processSideBySide` asserts.
    const std::size_t stage = FirstEffectStage + 2;
    return {sideBySide(a.blendStage(stage, first, firstFrameOf(wet)), b.blendStage(stage, second, secondFrameOf(wet))),
            sideBySide(c.blendStage(stage, third, firstFrameOf(otherWet)),
                       d.blendStage(stage, fourth, secondFrameOf(otherWet)))};
}

} // namespace KV::DSP

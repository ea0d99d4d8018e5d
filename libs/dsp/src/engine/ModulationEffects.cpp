/*
 * Owns one processor for each kind of modulation effect and prepares them all up front, so that
 * changing the mode only resets and voices one. Chorus and flanger are two voicings of the same
 * processor, told apart by its `Mode` parameter.
 */
#include <dsp/engine/ModulationEffects.h>

namespace KV::DSP {

ModulationEffects::ModulationEffects(float sampleRate, int blockSize)
{
    forEach([&](FXPLUGIN::IDSPCore& effect) {
        effect.initialize();
        effect.prepare(sampleRate, blockSize);
        effect.reset();
    });
    // Five sections with positive feedback, sweeping from 26 Hz to 10.7 kHz.
    phaser.setParameter(StonedPhaser::InvertFeedback, 0.0f);
    phaser.setParameter(StonedPhaser::Colour, 1.0f);
    phaser.setParameter(StonedPhaser::LowScale, 0.1f);
    phaser.setParameter(StonedPhaser::HighScale, 0.9f);
    phaser.setParameter(StonedPhaser::Stages, 0.25f);
}

// Clears only the processor behind the given mode. Resetting for `Chorus` therefore also clears
// what `Flanger` was playing, and the reverse.
void ModulationEffects::reset(ModulationMode mode)
{
    switch (mode) {
    case ModulationMode::None:
        return;
    case ModulationMode::Phaser:
        return phaser.reset();
    case ModulationMode::Flanger:
    case ModulationMode::Chorus:
        return chorus.reset();
    case ModulationMode::FreqShifter:
        return freqShifter.reset();
    case ModulationMode::Filter:
        return filter.reset();
    case ModulationMode::PitchShifter:
        return pitchShifter.reset();
    case ModulationMode::MicroPitcher:
        return microShifter.reset();
    }
}

// Needed before either voicing is heard, as the shared processor keeps the last one chosen.
void ModulationEffects::selectVoicing(ModulationMode mode)
{
    if (mode == ModulationMode::Chorus || mode == ModulationMode::Flanger)
        chorus.setParameter(ChorusFlangerTCSCF::Mode, mode == ModulationMode::Flanger ? 1.0f : 0.0f);
}

} // namespace KV::DSP

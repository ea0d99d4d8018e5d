#pragma once

#include <dsp/effects/ChorusFlangerTCSCF.h>
#include <dsp/effects/FreqShifter.h>
#include <dsp/effects/MicroShifter.h>
#include <dsp/effects/ModulatedFilter.h>
#include <dsp/effects/PitchShifter.h>
#include <dsp/effects/StonedPhaser.h>
#include <dsp/engine/Modes.h>

namespace KV::DSP {

/// One of each modulation effect. The engine has a set outside its loops and one in each ModulationUnit. Audio thread,
/// or any thread while no audio runs.
struct ModulationEffects {
    /// Initialises and prepares them, and leaves them stopped.
    ModulationEffects(float sampleRate, int blockSize);

    /// Calls with each of them as an IDSPCore.
    template <class Call>
    void forEach(Call call)
    {
        call(phaser);
        call(chorus);
        call(freqShifter);
        call(filter);
        call(pitchShifter);
        call(microShifter);
    }

    void reset(ModulationMode mode);
    /// For "Chorus" and "Flanger", picks that voicing.
    void selectVoicing(ModulationMode mode);

    /// Runs the effect of the mode, and no other. Inline, so that a unit calls the effect directly.
    Stereo tick(ModulationMode mode, Stereo input) noexcept;

    StonedPhaser phaser;
    /// It serves the flanger too, and each channel through a loop of its own.
    ChorusFlangerTCSCF chorus;
    FreqShifter freqShifter;
    ModulatedFilter filter;
    PitchShifter pitchShifter;
    MicroShifter microShifter;
};

inline Stereo ModulationEffects::tick(ModulationMode mode, Stereo input) noexcept
{
    switch (mode) {
    case ModulationMode::None:
        break;
    case ModulationMode::Phaser:
        return phaser.tick(input);
    case ModulationMode::Flanger:
    case ModulationMode::Chorus:
        return chorus.tickChannels(input);
    case ModulationMode::FreqShifter:
        return freqShifter.tick(input);
    case ModulationMode::Filter:
        return filter.tick(input);
    case ModulationMode::PitchShifter:
        return pitchShifter.tick(input);
    case ModulationMode::MicroPitcher:
        return microShifter.tick(input);
    }
    return input;
}

} // namespace KV::DSP

/*
 * Runs a delay engine over test audio under settings that a test puts together. The helpers turn
 * readable choices into pairs of a parameter and a value from 0 to 1, and + joins such lists. A
 * list is applied from front to back, so a later pair overrides an earlier one for the same
 * parameter. A rig applies the defaults first and the caller's list last, then resets and starts
 * the engine. Playing keeps count of the position in the control block from one call to the next.
 */
#pragma once

#include <dsp/engine/FXFDelay.h>
#include <dsp/engine/Modes.h>
#include <dsp/primitives/Seed.h>

#include "Signals.h"

#include <utility>

namespace dsptest {

using KV::DSP::DelayStyle;
using KV::DSP::Index;
using KV::DSP::ModulationMode;
using Settings = std::vector<std::pair<Index, float>>;

// Settings is only an alias of a standard type, so argument-dependent lookup does not find this
// operator: call it from within dsptest.
inline Settings operator+(Settings first, const Settings& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

inline Settings style(DelayStyle choice)
{
    // Values 0 to 4 are spread evenly, so the one with value 2 gives 0.5.
    return {{Index::Style, static_cast<float>(choice) / 4.0f}};
}

inline Settings effect(ModulationMode choice)
{
    return {{Index::ModulationMode, static_cast<float>(choice) / 7.0f}};
}

inline Settings delayMs(float milliseconds)
{
    // A value of 1 stands for 2000 ms, so 100 ms gives 0.05.
    const float value = milliseconds / 2000.0f;
    return {{Index::DelayTime, value}, {Index::DelayTimeA, value}, {Index::DelayTimeB, value}};
}

inline const Settings wetOnly{{Index::Mix, 1.0f}};

/// What the product starts with.
inline Settings defaultSettings()
{
    using enum Index;
    Settings settings;
    // Entry n must hold the parameter of index n, because give uses the index as the position. It
    // may therefore take only indices below InputMeterLeft.
    for (unsigned index = 0; index < static_cast<unsigned>(InputMeterLeft); ++index)
        settings.emplace_back(static_cast<Index>(index), 0.0f);
    const auto give = [&](float value, std::initializer_list<Index> indices) {
        for (const Index index : indices)
            settings[static_cast<unsigned>(index)].second = value;
    };
    give(0.76240498f, {InputLevel, OutputLevel});
    give(0.01f, {FreqShifterShift});
    give(0.25f, {DelayTime, DelayTimeA, DelayTimeB});
    give(0.5f, {Mix, Feel, FeelA, FeelB, Accent, AccentA, AccentB, PanDry, PanWet, PanDryDual, PanA, PanB, Width,
                WidthDual, DuckerSensitivity, DuckerRelease, LevelBalance, FeedbackBalance, ManualTempo});
    give(0.5f,
         {ChorusMix, ChorusDepth, ChorusRate, ChorusWidth, FlangerDepth, FlangerFeedback, FlangerRate, FlangerWidth,
          PhaserDepth, PhaserFeedback, PhaserRate, PhaserWidth, FilterDepth, FilterRate, FilterWidth, FilterCutoff});
    give(0.5f, {PitchShiftLeft, PitchShiftRight, MicroPitcherStyle, DiffusionAmount, DiffusionSize, DiffusionMovement});
    give(1.0f, {HighCut, TimeMode, TimeModeA, TimeModeB, HostSync, FreqShifterMix, FreqShifterInLoop, FilterInLoop,
                PitchShifterMix, MicroPitcherMix});
    give(1.0f, {ModernStereoMod, AnalogueStereoMod, DigitalStereoMod, BucketType, DigitalQuality, DiffusionDense});
    return settings;
}

/// A running engine with the defaults and the given changes, driven as the component drives it. The same settings give
/// the same output.
class EngineRig {
public:
    explicit EngineRig(const Settings& settings = {}, float sampleRate = 48000.0f)
    {
        // The counter outlives a rig, so without this a rig's output could depend on the rigs
        // built before it.
        KV::DSP::setSeedCounter(1);
        engine.prepare(sampleRate, blockSize);
        engine.setTempo(120.0);
        set(defaultSettings() + Settings{{Index::NetworkInputGain, 1.0f}} + settings);
        engine.reset();
        engine.startProcessing();
    }

    void set(const Settings& settings)
    {
        for (const auto& [index, value] : settings)
            engine.setParameter(index, value);
    }

    /// In pieces of at most this many frames, cut at the ends of the control blocks.
    void playInPlace(Audio& audio, int piece = blockSize)
    {
        for (int done = 0, total = static_cast<int>(audio.left.size()); done < total;) {
            // A piece must be at least 1, or the loop would never advance. With 10 frames left in
            // the control block, the first piece has at most 10.
            const int frames = std::min({piece, total - done, blockSize - framesInBlock});
            float* const channels[] = {audio.left.data() + done, audio.right.data() + done};
            engine.process(channels, channels, frames, nullptr, 0);
            done += frames;
            // The remainder stays for the next call, so a signal played in several calls meets the
            // same block ends as in one.
            framesInBlock = (framesInBlock + frames) % blockSize;
            if (framesInBlock == 0)
                engine.processControl();
        }
    }

    // Works on its own copy and continues from the state that earlier calls left in the engine.
    Audio play(Audio audio, int piece = blockSize)
    {
        playInPlace(audio, piece);
        return audio;
    }

    KV::DSP::FXFDelay engine;

private:
    int framesInBlock = 0;
};

} // namespace dsptest

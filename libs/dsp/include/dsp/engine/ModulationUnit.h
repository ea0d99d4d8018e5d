#pragma once

#include <dsp/effects/Diffuser.h>
#include <dsp/engine/ModulationEffects.h>
#include <dsp/primitives/LinearRamp.h>
#include <dsp/primitives/OnePoleSmoother.h>
#include <dsp/primitives/ShelvingFilter.h>

#include <algorithm>
#include <bit>

namespace KV::DSP {

/// What sits between the lines of a feedback loop: high cut, low cut, the modulation effect if it is in the loop, and
/// the diffuser. Cuts and effects fade in and out over 25 ms, the bypass over 80 ms. Audio thread, or any thread while
/// no audio runs.
class ModulationUnit {
public:
    ModulationUnit(float rate, int blockSize);

    ModulationEffects& getEffects() noexcept { return effects; }
    Diffuser& getDiffuser() noexcept { return diffuser; }

    /// 10 to 1000 Hz; off at 0.
    void setLowCut(float value) noexcept;
    /// A shelf of -10 dB from 200 to 20,000 Hz; off at 1.
    void setHighCut(float value) noexcept;
    /// An effect that was silent starts from a reset.
    void selectEffect(ModulationMode mode);
    void setDiffuserOn(bool on) noexcept { diffuserOn = on; }
    void setBypassed(bool on) noexcept;
    void reset();

    /// The pitch shifter's latency while either shifter is selected.
    double latencyMs() const noexcept { return shifting ? effects.pitchShifter.latencyMs() : 0.0; }

    Stereo process(Stereo input) noexcept { return bypassed && !bypassFade.isRunning() ? input : run(input); }
    /// Units that both run the phaser alone, both the chorus (or the flanger) alone, or both the pitch shifter alone,
    /// with neither a mix nor the bypass moving, and no diffuser.
    static bool canProcessSideBySide(const ModulationUnit& a, const ModulationUnit& b) noexcept
    {
        return a.runsAlone() && a.audibleEffects == b.audibleEffects && b.runsAlone() &&
               (a.audibleEffects & (phaserBit | chorusBit | pitchShifterBit)) != 0;
    }
    /// `process` of both, their frames side by side, and their effects too.
    static Float4 processSideBySide(ModulationUnit& a, ModulationUnit& b, Float4 inputs) noexcept;
    /// Two pairs that can each take `processSideBySide`, all four running the pitch shifter.
    static bool canProcessFourSideBySide(const ModulationUnit& a, const ModulationUnit& b, const ModulationUnit& c,
                                         const ModulationUnit& d) noexcept
    {
        return a.audibleEffects == pitchShifterBit && c.audibleEffects == pitchShifterBit &&
               canProcessSideBySide(a, b) && canProcessSideBySide(c, d);
    }
    /// `processSideBySide` of both pairs, the steps of all four interleaved, so that their chains overlap.
    static std::array<Float4, 2> processFourSideBySide(ModulationUnit& a, ModulationUnit& b, Float4 inputs,
                                                       ModulationUnit& c, ModulationUnit& d,
                                                       Float4 otherInputs) noexcept;
    void processControl();

private:
    /// The effects that follow the two cuts, in the order in which they run. The chorus stands for the flanger too.
    /// Its first entry is the phaser.
    static constexpr std::array effectOrder{ModulationMode::Phaser,       ModulationMode::Chorus,
                                            ModulationMode::PitchShifter, ModulationMode::MicroPitcher,
                                            ModulationMode::Filter,       ModulationMode::FreqShifter};
    enum Stage : std::size_t { HighCutStage, LowCutStage, FirstEffectStage };

    static constexpr LaneMask phaserBit = laneBit(0);
    static constexpr LaneMask chorusBit = laneBit(1);
    static constexpr LaneMask pitchShifterBit = laneBit(2);

    /// Whether the unit runs one effect alone, with nothing fading.
    bool runsAlone() const noexcept
    {
        return hasOneBit(audibleEffects) && !mixesMoving && !bypassed && !bypassFade.isRunning() && !diffuserOn;
    }
    static constexpr std::size_t chorusStage =
        FirstEffectStage +
        static_cast<std::size_t>(std::ranges::find(effectOrder, ModulationMode::Chorus) - effectOrder.begin());
    /// The chorus and the flanger share a unit and its stage, which is on while either is.
    void setChorusActive(bool on);
    void setFlangerActive(bool on);
    void setVoicingActive(bool& voicingOn, bool on, ModulationMode voicing);
    void setStageOn(std::size_t stage, bool on) noexcept;
    void stepMixes() noexcept;
    /// Brings audibleEffects and the shares of the blends up to date with the mixes.
    void takeMixes() noexcept;
    Stereo blendStage(std::size_t stage, Stereo from, Stereo to) const noexcept;
    Stereo run(Stereo input) noexcept;
    Stereo runStages(Stereo signal) noexcept;
    Stereo runCuts(Stereo signal) noexcept;
    static void runCutsSideBySide(ModulationUnit& a, ModulationUnit& b, Stereo& first, Stereo& second) noexcept;
    Stereo runEffects(Stereo signal) noexcept;
    Stereo crossfadeEffects(Stereo signal) noexcept;
    Stereo runEffect(std::size_t index, Stereo signal) noexcept;

    StereoFilter lowCut;
    ShelvingFilter<Stereo> highCut;
    LinearRamp<float> bypassFade;
    std::array<OnePoleSmoother<float>, FirstEffectStage + effectOrder.size()> mixes;
    /// 1 - mix and mix of each stage, in every lane, so that a blend need not spread them out at each sample.
    struct Shares {
        Stereo from, to;
    };
    std::array<Shares, FirstEffectStage + effectOrder.size()> shares;
    /// One bit for each entry of effectOrder whose mix is not 0.
    LaneMask audibleEffects = 0;
    float sampleRate;
    bool mixesMoving = false;
    bool bypassed = false;
    bool diffuserOn = false;
    bool shifting = false;
    bool chorusOn = false;
    bool flangerOn = false;
    ModulationEffects effects;
    Diffuser diffuser;
};

} // namespace KV::DSP

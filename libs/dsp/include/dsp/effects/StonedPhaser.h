#pragma once

#include <dsp/effects/PhaserNetwork.h>
#include <dsp/effects/StereoCore.h>
#include <dsp/primitives/LFOHelper.h>
#include <dsp/primitives/ParameterRamp.h>

namespace KV::DSP {

/// The phaser. While it runs, a new feedback or stage count waits until the wet signal has faded out, over 30 ms. Audio
/// thread, or any thread while no audio runs.
class StonedPhaser final : public StereoCore<StonedPhaser> {
public:
    enum Parameter : unsigned {
        Colour, ///< On: the lower sweep range, and feedback is possible.
        Sync,
        InvertFeedback,
        Feedback,
        Rate,
        LowScale,    ///< Moves the bottom of the sweep by a factor from 1/5 to 5.
        HighScale,   ///< The same for its top.
        StereoPhase, ///< In phase at 0.5.
        Depth,
        Stages, ///< 20 at 1.
        Lamp,   ///< Read-only.
    };

    bool initialize() override;
    bool prepare(float newSampleRate, int maxBlockSize) override;
    void startProcessing() override;
    void reset() override;
    void processControl() override;
    void setParameter(unsigned index, float value) override;
    float getParameter(unsigned index) const override;

    bool wantsTempo() const override { return true; }
    void setTempo(double beatsPerMinute) override { lfo.setTempo(beatsPerMinute); }
    bool wantsPosition() const override { return true; }
    void setPosition(double quarterNotes, bool playing) override { lfo.setPosition(quarterNotes, playing); }
    void adoptRate(const SyncHelper::Setting& setting) { lfo.adopt(setting); }

    Stereo tick(Stereo input) noexcept;
    /// `tick` of two phasers, their frames side by side.
    static Float4 tickSideBySide(StonedPhaser& a, StonedPhaser& b, Float4 inputs) noexcept;

private:
    enum Lane { CentreFrequency, SweepWidth, Wet, PhaseOffset };

    struct Design {
        float feedback = 0.0f;
        int stages = 0;
        bool operator==(const Design&) const = default;
    };

    /// The coefficients of the sweep's two curves, each in every lane. Held by the phaser, they are read from memory
    /// where they are used; as constants, the compiler would spread each one out from a single float at every sample.
    struct Curves {
        std::array<Stereo, 3> rampRoot;
        Stereo rampOffset;
        std::array<Stereo, 4> factorRoot;
        Stereo factorOffset;
    };
    static Curves makeCurves() noexcept;
    /// Falls from 1 to -1 as `u` runs from -1 to 1, along a slight curve.
    Stereo curvedRamp(Stereo u) const noexcept;
    /// Close to 2^(5 x) between -1 and 1.
    Stereo sweepFactor(Stereo x) const noexcept;

    void updateRange() noexcept;
    void updateMix() noexcept;
    void requestDesign() noexcept;
    void applyDesign() noexcept;
    Stereo nextSweep() noexcept;
    /// The sweep at the LFO's phase for each channel, for sweep widths in the same lanes.
    Stereo sweepAt(Stereo phase, Stereo widths) const noexcept;

    PhaserNetwork network;
    LFOHelper lfo;
    ParameterRamp4 ramp;
    Stereo sweep{};
    Curves curves = makeCurves();
    std::array<float, Lamp> values{};
    float sampleRate = 44100.0f;
    float radiansPerHertz = 0.0f;
    float lowestFrequency = 93.0f;
    float highestFrequency = 2960.0f;
    /// The design in force, unless a redesign is pending.
    Design design;
    bool redesignPending = false;
};

} // namespace KV::DSP

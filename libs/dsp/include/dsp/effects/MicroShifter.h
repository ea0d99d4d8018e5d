#pragma once

#include <dsp/effects/DetuneLine.h>
#include <dsp/effects/StereoCore.h>
#include <dsp/primitives/ParameterRampBank.h>
#include <dsp/primitives/TriangleLfo.h>

namespace KV::DSP {

/// Detunes left and right by up to a semitone each, under a slow shared modulation. Audio thread, or any thread while
/// no audio runs.
class MicroShifter final : public StereoCore<MicroShifter> {
public:
    enum Parameter : unsigned {
        LeftDetune, ///< None at 0.5.
        RightDetune,
        Width, ///< Unchanged at 0.5.
        Mix,
        Level,
        ModulationDepth,
        ParameterCount,
    };

    bool initialize() override;
    void release() override { lines = {}; }
    bool prepare(float sampleRate, int maxBlockSize) override;
    void startProcessing() override;
    void reset() override;
    void processControl() override { ramps.endBlock(); }
    void setParameter(unsigned index, float value) override;
    float getParameter(unsigned index) const override { return index < ParameterCount ? values[index] : 0.0f; }

    Stereo tick(Stereo input) noexcept;

private:
    float nextModulation() noexcept;

    /// By Parameter; the detunes are in semitones.
    ParameterRampBank<ParameterCount> ramps;
    DetuneLine lines;
    std::array<float, ParameterCount> values{};
    TriangleLfo triangle;
    float smoothedTriangle = 0.0f;
    float smoothing = 0.0f;
};

} // namespace KV::DSP

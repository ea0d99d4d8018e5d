#pragma once

#include <dsp/effects/StereoCore.h>
#include <dsp/primitives/QuadratureOscillator.h>

#include <array>

namespace KV::DSP {

/// A single-sideband frequency shifter. Two all-pass chains split each channel into signals 90 degrees apart, which an
/// oscillator then turns. Audio thread, or any thread while no audio runs.
class FreqShifter final : public StereoCore<FreqShifter> {
public:
    enum Parameter : unsigned {
        LeftDirection, ///< Up at 0, down at 1, both sidebands between.
        RightDirection,
        Shift, ///< 0 to 10 Hz over the lower half, on to 1000 Hz over the upper.
        Mix,
        ParameterCount,
    };

    bool prepare(float newSampleRate, int maxBlockSize) override;
    void reset() override;
    void setParameter(unsigned index, float value) override;
    float getParameter(unsigned index) const override { return index < ParameterCount ? values[index] : 0.0f; }

    Stereo tick(Stereo input) noexcept;

private:
    static constexpr std::size_t sectionCount = 7;
    static constexpr unsigned maxSectionDelay = 8;

    /// The state of every section at one sample. Lanes: path A left and right, path B left and right.
    using SectionStates = std::array<Float4, sectionCount>;

    void updateShift() noexcept;
    void updateMix() noexcept;

    std::array<SectionStates, maxSectionDelay> history{};
    QuadratureOscillator oscillator;
    std::array<float, ParameterCount> values{};
    /// The weight of path A after the turn, by channel, and the shares of the input and the shifted signal.
    Stereo sides = broadcast(1.0f);
    Stereo dryShare = broadcast(1.0f);
    Stereo wetShare{};
    float sampleRate = 44100.0f;
    unsigned sectionDelay = 1;
    unsigned oldest = 0;
};

} // namespace KV::DSP

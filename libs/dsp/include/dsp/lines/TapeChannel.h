#pragma once

#include <dsp/primitives/SineSeriesClipper.h>
#include <dsp/primitives/StateVariableFilter.h>
#include <dsp/primitives/StereoNoise.h>

namespace KV::DSP {

/// Recording to tape, for both channels: hiss, a magnetisation loop, saturation, and a band that narrows with age. Its
/// owner's thread.
class TapeChannel {
public:
    void prepare(float sampleRate) noexcept;
    void setAge(float value) noexcept;
    void setSaturation(float saturation) noexcept;
    void setNoise(bool on) noexcept;
    void clear() noexcept;

    Stereo process(Stereo input) noexcept;
    /// `process` of two channels, with their frames side by side (see `sideBySide`). Each lane computes what its own
    /// channel would alone, and the two chains of dependent steps overlap.
    static Float4 processSideBySide(TapeChannel& first, TapeChannel& second, Float4 inputs) noexcept;
    /// `processSideBySide` of two pairs, the steps of both interleaved, so that their chains overlap too.
    static std::array<Float4, 2> processTwoPairsSideBySide(TapeChannel& a, TapeChannel& b, Float4 inputs,
                                                           TapeChannel& c, TapeChannel& d, Float4 otherInputs) noexcept;

private:
    /// `processSideBySide` of each pair, the channels of a pair next to each other.
    template <std::size_t Pairs>
    static std::array<Float4, Pairs> processPairsSideBySide(const std::array<TapeChannel*, 2 * Pairs>& channels,
                                                            const std::array<Float4, Pairs>& inputs) noexcept;
    void updateNoise() noexcept;

    StereoNoise whiteNoise;
    SineSeriesClipper clipper;
    StereoFilter band;
    Stereo noise{};
    Stereo envelope{};
    Stereo integrator{};
    // In every lane, so that each frame finds them ready.
    Stereo attackCoefficient{};
    Stereo releaseCoefficient{};
    Stereo noiseCoefficient{};
    Stereo noiseOffset{};
    Stereo noiseGain{};
    Stereo drive = broadcast(1.0f);
    Stereo makeup = broadcast(1.0f);
    float age = 0.0f;
    bool noiseOn = true;
};

} // namespace KV::DSP

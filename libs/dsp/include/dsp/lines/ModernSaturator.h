#pragma once

#include <dsp/primitives/StateVariableFilter.h>

namespace KV::DSP {

/// The input stage of the "Modern" style: a hyperbolic tangent, with a few more harmonics for the low notes. Its
/// owner's thread.
class ModernSaturator {
public:
    void prepare(float sampleRate) noexcept;
    /// From 0 to 1 for up to 20 dB of drive, half of which is taken back at the output.
    void setAmount(float amount) noexcept;
    void clear() noexcept;

    Stereo process(Stereo input) noexcept;

private:
    StereoFilter lowPass;
    StereoFilter highPass;
    float drive = 1.0f;
    float outputGain = 1.0f;
};

} // namespace KV::DSP

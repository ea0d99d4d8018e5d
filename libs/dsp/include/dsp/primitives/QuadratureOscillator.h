#pragma once

#include <dsp/primitives/Float4.h>

#include <cmath>
#include <numbers>

namespace KV::DSP {

/// A sine and a cosine from a rotating phasor. A new frequency takes over without a jump. Its owner's thread.
class QuadratureOscillator {
public:
    /// Also undoes `reverse`.
    void setFrequency(double hertz, double sampleRate) noexcept
    {
        const double angle = 2.0 * std::numbers::pi * hertz / sampleRate;
        stepCosine = std::cos(angle);
        stepSine = Double2{-1.0, 1.0} * std::sin(angle);
    }

    void reverse() noexcept { stepSine = -stepSine; }
    void reset() noexcept { phasor = Double2{1.0, 0.0}; }
    void setPhase(double radians, double amplitude) noexcept
    {
        phasor = Double2{std::cos(radians), std::sin(radians)} * amplitude;
    }

    void step() noexcept { phasor = phasor * stepCosine + Double2{phasor[1], phasor[0]} * stepSine; }

    float cosine() const noexcept { return static_cast<float>(phasor[0]); }
    float sine() const noexcept { return static_cast<float>(phasor[1]); }
    /// Both, in that order in the low lanes, for the price of one conversion.
    Float4 cosineAndSine() const noexcept { return Float4(_mm_cvtpd_ps(phasor)); }

private:
    Double2 phasor{1.0, 0.0};
    Double2 stepSine{};
    double stepCosine = 1.0;
};

} // namespace KV::DSP

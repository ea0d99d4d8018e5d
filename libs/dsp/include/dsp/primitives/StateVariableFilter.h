#pragma once

#include <dsp/primitives/Float4.h>

#include <cmath>
#include <concepts>
#include <numbers>

namespace KV::DSP {

/// The first three terms of the series of the tangent. It falls short at high cutoffs, and every tuning relies on that.
template <class Value>
Value warpedCutoff(Value angle) noexcept
{
    return angle * polynomial(angle * angle, std::array{1.0f, 0.33333334f, 0.13333334f});
}

/// A two-pole filter with trapezoidal integrators, on one sample (float) or on a frame (Stereo). Its owner's thread.
template <class Sample>
class StateVariableFilter {
public:
    struct Output {
        Sample low;
        Sample band;
    };

    Output process(Sample input) noexcept
    {
        const Sample difference = input - ic2;
        const Sample band = a1 * ic1 + a2 * difference;
        const Sample low = ic2 + a2 * ic1 + a3 * difference;
        ic1 = 2.0f * band - ic1;
        ic2 = 2.0f * low - ic2;
        return {low, band};
    }

    /// `process` of two stereo filters, with their frames side by side. Each lane takes its own filter's coefficients
    /// and state, and so computes what that filter would alone.
    static Output processSideBySide(StateVariableFilter& first, StateVariableFilter& second,
                                    Float4 input) noexcept requires std::same_as<Sample, Stereo>
    {
        StateVariableFilter both;
        // One member at a time, not in a loop, which would keep the joined filter in memory.
        const auto join = [&](Sample StateVariableFilter::*member) {
            both.*member = sideBySide(first.*member, second.*member);
        };
        join(&StateVariableFilter::ic1);
        join(&StateVariableFilter::ic2);
        join(&StateVariableFilter::a1);
        join(&StateVariableFilter::a2);
        join(&StateVariableFilter::a3);
        const Output output = both.process(input);
        first.setState({firstFrameOf(both.ic1), firstFrameOf(both.ic2)});
        second.setState({secondFrameOf(both.ic1), secondFrameOf(both.ic2)});
        return output;
    }
    /// `highPass` of two stereo filters, as `processSideBySide`.
    static Float4 highPassSideBySide(StateVariableFilter& first, StateVariableFilter& second,
                                     Float4 input) noexcept requires std::same_as<Sample, Stereo>
    {
        const Float4 dampings{first.damping, first.damping, second.damping, second.damping};
        const Output output = processSideBySide(first, second, input);
        return input - dampings * output.band - output.low;
    }
    /// `bandPass` of two stereo filters, as `processSideBySide`.
    static Float4 bandPassSideBySide(StateVariableFilter& first, StateVariableFilter& second,
                                     Float4 input) noexcept requires std::same_as<Sample, Stereo>
    {
        const Float4 dampings{first.damping, first.damping, second.damping, second.damping};
        return dampings * processSideBySide(first, second, input).band;
    }

    Sample lowPass(Sample input) noexcept { return process(input).low; }
    /// With unity gain at the centre.
    Sample bandPass(Sample input) noexcept { return damping * process(input).band; }
    Sample highPass(Sample input) noexcept
    {
        const Output output = process(input);
        return input - damping * output.band - output.low;
    }

    /// The factor scales the warped cutoff; shelving filters need it.
    void setCutoff(double frequency, float factor, double sampleRate) noexcept
    {
        g = Sample{} + warpedCutoff(static_cast<float>(frequency * std::numbers::pi / sampleRate)) * factor;
        updateCoefficients();
    }

    /// As a fraction of the Nyquist frequency, for each channel.
    void setNormalizedCutoff(Sample fraction) noexcept
    {
        g = warpedCutoff(fraction * (0.5f * std::numbers::pi_v<float>));
        updateCoefficients();
    }

    /// `setNormalizedCutoff` of two stereo filters, with their fractions side by side, each lane as its filter's would.
    static void setNormalizedCutoffsSideBySide(StateVariableFilter& first, StateVariableFilter& second,
                                               Float4 fractions) noexcept requires std::same_as<Sample, Stereo>
    {
        const Float4 g = warpedCutoff(fractions * (0.5f * std::numbers::pi_v<float>));
        const Float4 a1 = 1.0f / ((g + sideBySide(first.damping, second.damping)) * g + 1.0f);
        const Float4 a2 = g * a1;
        const Float4 a3 = g * a2;
        const auto split = [&](StateVariableFilter& filter, Stereo (*frameOf)(Float4)) {
            filter.g = frameOf(g);
            filter.a1 = frameOf(a1);
            filter.a2 = frameOf(a2);
            filter.a3 = frameOf(a3);
        };
        split(first, firstFrameOf);
        split(second, secondFrameOf);
    }

    /// 1 / Q.
    void setDamping(float value) noexcept
    {
        damping = value;
        updateCoefficients();
    }
    float getDamping() const noexcept { return damping; }

    void setResonance(float resonance) noexcept { setDamping(2.0f - 2.0f * resonance); }
    void setBandwidth(float octaves) noexcept
    {
        const float ratio = std::exp2(0.5f * octaves);
        setDamping((ratio * ratio - 1.0f) / ratio);
    }

    /// The two integrators.
    std::array<Sample, 2> state() const noexcept { return {ic1, ic2}; }
    /// a1, a2 and a3 of `process`, for code that runs its steps in a layout of its own.
    std::array<Sample, 3> coefficients() const noexcept { return {a1, a2, a3}; }
    void setState(const std::array<Sample, 2>& values) noexcept
    {
        ic1 = values[0];
        ic2 = values[1];
    }
    void clear() noexcept { ic1 = ic2 = Sample{}; }

private:
    void updateCoefficients() noexcept
    {
        a1 = 1.0f / ((g + damping) * g + 1.0f);
        a2 = g * a1;
        a3 = g * a2;
    }

    Sample ic1{}, ic2{};
    Sample a1{}, a2{}, a3{};
    Sample g{};
    float damping = 0.0f;
};

using StereoFilter = StateVariableFilter<Stereo>;

} // namespace KV::DSP

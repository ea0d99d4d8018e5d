#pragma once

#include <dsp/primitives/StateVariableFilter.h>

namespace KV::DSP {

/// A two-pole shelf: a weighted sum of a filter's input, band-pass and low-pass. Its owner's thread.
template <class Sample>
class ShelvingFilter {
public:
    void setHighShelf(double frequency, float gainDb, float damping, double sampleRate) noexcept
    {
        const float a = std::pow(10.0f, gainDb * 0.025f);
        tune(frequency, std::sqrt(a), damping, sampleRate);
        weights = {a * a, damping * (1.0f - a) * a, 1.0f - a * a};
    }

    void setLowShelf(double frequency, float gainDb, float damping, double sampleRate) noexcept
    {
        const float a = std::pow(10.0f, gainDb * 0.025f);
        tune(frequency, 1.0f / std::sqrt(a), damping, sampleRate);
        weights = {1.0f, damping * (a - 1.0f), a * a - 1.0f};
    }

    /// Moves the corner and keeps the shape.
    void setFrequency(double frequency, double sampleRate) noexcept
    {
        filter.setCutoff(frequency, cutoffFactor, sampleRate);
    }

    Sample process(Sample input) noexcept
    {
        const auto output = filter.process(input);
        return weights.input * input + weights.band * output.band + weights.low * output.low;
    }

    void clear() noexcept { filter.clear(); }

    /// For code that runs the steps of `process` in a layout of its own: the filter, and the weights of the input,
    /// band-pass and low-pass.
    const StateVariableFilter<Sample>& core() const noexcept { return filter; }
    std::array<float, 3> mixWeights() const noexcept { return {weights.input, weights.band, weights.low}; }

private:
    void tune(double frequency, float factor, float damping, double sampleRate) noexcept
    {
        cutoffFactor = factor;
        filter.setDamping(damping);
        setFrequency(frequency, sampleRate);
    }

    StateVariableFilter<Sample> filter;
    struct {
        float input = 1.0f, band = 0.0f, low = 0.0f;
    } weights;
    float cutoffFactor = 1.0f;
};

} // namespace KV::DSP

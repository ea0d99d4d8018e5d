#pragma once

#include <dsp/primitives/ShelvingFilter.h>

#include <algorithm>
#include <bit>
#include <cstdint>

namespace KV::DSP {

/// Jumps toward 1 when the treble of a signal rises suddenly, and decays from there. Its owner's thread.
class TransientDetector {
public:
    void prepare(float sampleRate) noexcept
    {
        ShelvingFilter<float> trebleBoost;
        ShelvingFilter<float> bassCut;
        trebleBoost.setHighShelf(677.7, 20.0f, 1.0f, sampleRate);
        bassCut.setLowShelf(1056.94, -20.0f, 1.0f, sampleRate);
        const auto [boost1, boost2, boost3] = trebleBoost.core().coefficients();
        const auto [cut1, cut2, cut3] = bassCut.core().coefficients();
        integratorWeights = Float4{boost1, boost2, cut1, cut2};
        differenceWeights = Float4{boost2, boost3, cut2, cut3};
        const auto [boostInput, boostBand, boostLow] = trebleBoost.mixWeights();
        const auto [cutInput, cutBand, cutLow] = bassCut.mixWeights();
        outputWeights = Float4{boostBand, boostLow, cutBand, cutLow};
        inputWeights = {boostInput, cutInput};
    }

    /// The times in which the peak envelope and the result fall by 60 dB.
    void setRelease(float envelopeSeconds, float transientSeconds, float sampleRate) noexcept
    {
        const auto decay = [&](float seconds) {
            return seconds > 0.0f ? std::pow(0.001f, 1.0f / (seconds * sampleRate)) : 0.0f;
        };
        envelopeDecay = decay(envelopeSeconds);
        transientDecay = decay(transientSeconds);
    }

    float process(Stereo input) noexcept
    {
        const float level = std::abs(shelve(midOf(magnitude(input))));
        const float rise = atLeast(broadcast(level - envelope), 0.0f)[0] * 20.0f; // Without a branch on the signal.
        envelope = std::max(level, envelope * envelopeDecay);
        // With the limits first these give what clamped gives, NaN included, without taking the value to every lane.
        return transient = std::min(1.0f, std::max(transient * transientDecay, rise * rise));
    }

    void clearFilters() noexcept { integrators = Float4{}; }

private:
    /// The treble boost and then the bass cut, on a sample in every lane.
    float shelve(Float4 input) noexcept;

    /// Lanes: ic1 and ic2 of the treble boost, then of the bass cut.
    Float4 integrators{};
    /// What the band-pass and the low-pass of each shelf take of its ic1, of its difference and into its output, in
    /// those lanes.
    Float4 integratorWeights{};
    Float4 differenceWeights{};
    Float4 outputWeights{};
    /// Of the input of each shelf in its output.
    std::array<float, 2> inputWeights{};
    float envelope = 0.0f;
    float transient = 0.0f;
    float envelopeDecay = 0.0f;
    float transientDecay = 0.0f;
};

// The steps of two shelving filters, with each shelf's band-pass (a1 ic1 + a2 d) and low-pass (ic2 + a2 ic1 + a3 d) in
// lanes of their own. The band-pass has no first term, so its lanes start from -0, to which adding any value gives
// that value. The bass cut waits for the treble boost only for its difference.
inline float TransientDetector::shelve(Float4 input) noexcept
{
    const Int4 bandLanes{-1, 0, -1, 0};
    const Int4 startingBits = (std::bit_cast<Int4>(integrators) & ~bandLanes) | (bandLanes & INT32_MIN);
    const Float4 startingSums = std::bit_cast<Float4>(startingBits);
    const Float4 sums = startingSums + shuffled<0, 0, 2, 2>(integrators) * integratorWeights;
    const Float4 boostDifference = input - shuffled<1, 1, 1, 1>(integrators);
    const Float4 boostOutputs = (sums + boostDifference * differenceWeights) * outputWeights;
    const float boosted = inputWeights[0] * input[0] + boostOutputs[0] + boostOutputs[1];

    const Float4 cutDifference = broadcast(boosted) - shuffled<3, 3, 3, 3>(integrators);
    const Float4 outputs = sums + shuffled<0, 1, 6, 7>(boostDifference, cutDifference) * differenceWeights;
    integrators = 2.0f * outputs - integrators;
    const Float4 cutOutputs = outputs * outputWeights;
    return inputWeights[1] * boosted + cutOutputs[2] + cutOutputs[3];
}

} // namespace KV::DSP

#pragma once

#include <dsp/primitives/ShelvingFilter.h>
#include <dsp/primitives/WideVectors.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <immintrin.h>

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
        inputWeights = Float4{boostInput, cutInput};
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

    float process(Stereo input) noexcept { return follow(std::abs(shelve(midOf(magnitude(input))))); }
    /// `process` of two detectors, with their frames side by side. Each computes what it would alone.
    static std::array<float, 2> processSideBySide(TransientDetector& a, TransientDetector& b, Float4 inputs) noexcept
    {
        const float first = a.process(firstFrameOf(inputs));
        return {first, b.process(secondFrameOf(inputs))};
    }
    /// The same for builds with AVX2: both detectors' shelves in the halves of 256-bit vectors.
    static std::array<float, 2> processSideBySideWide(TransientDetector& a, TransientDetector& b,
                                                      Float4 inputs) noexcept;

    void clearFilters() noexcept { integrators = Float4{}; }

private:
    /// The same shuffle in both halves.
    template <int A, int B, int C, int D>
    [[gnu::target("avx2"), gnu::always_inline]] static Float8 inEachHalf(Float8 values) noexcept
    {
        return __builtin_shufflevector(values, values, A, B, C, D, A + 4, B + 4, C + 4, D + 4);
    }

    /// The treble boost and then the bass cut, on a sample in every lane.
    float shelve(Float4 input) noexcept;
    /// `shelve` of two detectors, with each one's sample in every lane of its half; the results in the lowest lane of
    /// each half.
    static Float8 shelveSideBySide(TransientDetector& a, TransientDetector& b, Float8 inputs) noexcept;
    /// The steps of `process` from the shelves' level.
    float follow(float level) noexcept
    {
        const float rise = atLeast(broadcast(level - envelope), 0.0f)[0] * 20.0f; // Without a branch on the signal.
        envelope = std::max(level, envelope * envelopeDecay);
        // With the limits first these give what clamped gives, NaN included, without taking the value to every lane.
        return transient = std::min(1.0f, std::max(transient * transientDecay, rise * rise));
    }

    /// Lanes: ic1 and ic2 of the treble boost, then of the bass cut.
    Float4 integrators{};
    /// What the band-pass and the low-pass of each shelf take of its ic1, of its difference and into its output, in
    /// those lanes.
    Float4 integratorWeights{};
    Float4 differenceWeights{};
    Float4 outputWeights{};
    /// Of the input of each shelf in its output, in the first two lanes.
    Float4 inputWeights{};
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

// As `shelve`, lane by lane, with the sums across lanes in the lowest lane of each half.
[[gnu::target("avx2"), gnu::always_inline]] inline Float8
TransientDetector::shelveSideBySide(TransientDetector& a, TransientDetector& b, Float8 input) noexcept
{
    const Float8 integrators = joined(a.integrators, b.integrators);
    const Float8 bandStarts = _mm256_set1_ps(-0.0f);
    const Float8 startingSums = _mm256_blend_ps(integrators, bandStarts, 0b01010101);
    const Float8 sums =
        startingSums + inEachHalf<0, 0, 2, 2>(integrators) * joined(a.integratorWeights, b.integratorWeights);
    const Float8 differenceWeights = joined(a.differenceWeights, b.differenceWeights);
    const Float8 outputWeights = joined(a.outputWeights, b.outputWeights);
    const Float8 inputWeights = joined(a.inputWeights, b.inputWeights);
    const Float8 boostDifference = input - inEachHalf<1, 1, 1, 1>(integrators);
    const Float8 boostOutputs = (sums + boostDifference * differenceWeights) * outputWeights;
    const Float8 boosted = inEachHalf<0, 0, 0, 0>(inEachHalf<0, 0, 0, 0>(inputWeights) * input + boostOutputs +
                                                  inEachHalf<1, 1, 1, 1>(boostOutputs));

    const Float8 cutDifference = boosted - inEachHalf<3, 3, 3, 3>(integrators);
    const Float8 outputs = sums + _mm256_blend_ps(boostDifference, cutDifference, 0b11001100) * differenceWeights;
    const Float8 nextIntegrators = 2.0f * outputs - integrators;
    a.integrators = lowHalf(nextIntegrators);
    b.integrators = highHalf(nextIntegrators);
    const Float8 cutOutputs = outputs * outputWeights;
    return inEachHalf<1, 1, 1, 1>(inputWeights) * boosted + inEachHalf<2, 2, 2, 2>(cutOutputs) +
           inEachHalf<3, 3, 3, 3>(cutOutputs);
}

[[gnu::target("avx2"), gnu::always_inline]] inline std::array<float, 2>
TransientDetector::processSideBySideWide(TransientDetector& a, TransientDetector& b, Float4 inputs) noexcept
{
    // Each frame's mid in every lane of its half, as `process` has it in every lane.
    const Float4 mids = midOf(magnitude(inputs));
    const Float8 spread =
        _mm256_permutevar8x32_ps(_mm256_castps128_ps256(mids), _mm256_setr_epi32(0, 0, 0, 0, 2, 2, 2, 2));
    const Float8 levels = shelveSideBySide(a, b, spread);
    const float first = a.follow(std::abs(levels[0]));
    return {first, b.follow(std::abs(levels[4]))};
}

} // namespace KV::DSP

#pragma once

#include <dsp/primitives/Float4.h>

namespace KV::DSP {

/// The Catmull-Rom cubic through four neighbouring samples, at `fraction` of the way from the second to the third.
inline float catmullRom(Float4 samples, float fraction) noexcept
{
    constexpr std::array weights{Float4{0.0f, 1.0f, 0.0f, 0.0f}, Float4{-0.5f, 0.0f, 0.5f, 0.0f},
                                 Float4{1.0f, -2.5f, 2.0f, -0.5f}, Float4{-0.5f, 1.5f, -1.5f, 0.5f}};
    return sumOfLanes(samples * polynomial(broadcast(fraction), weights));
}

/// `catmullRom` of the two channels of a frame, each from its four samples and its fraction, to the same bits. With
/// the samples laid out as (left, right) pairs, one polynomial gives the weights of two of the samples of both
/// channels.
inline Stereo catmullRomOfChannels(Float4 left, Float4 right, Stereo fractions) noexcept
{
    // `catmullRom`'s weights of the first two samples and of the last two, each for the left and the right channel.
    constexpr std::array firstWeights{Float4{0.0f, 0.0f, 1.0f, 1.0f}, Float4{-0.5f, -0.5f, 0.0f, 0.0f},
                                      Float4{1.0f, 1.0f, -2.5f, -2.5f}, Float4{-0.5f, -0.5f, 1.5f, 1.5f}};
    constexpr std::array lastWeights{Float4{0.0f, 0.0f, 0.0f, 0.0f}, Float4{0.5f, 0.5f, 0.0f, 0.0f},
                                     Float4{2.0f, 2.0f, -0.5f, -0.5f}, Float4{-1.5f, -1.5f, 0.5f, 0.5f}};
    const Float4 first = shuffled<0, 4, 1, 5>(left, right) * polynomial(fractions, firstWeights);
    const Float4 last = shuffled<2, 6, 3, 7>(left, right) * polynomial(fractions, lastWeights);
    // As in `sumOfLanes`: the first and third sample, the second and fourth, then the two.
    const Float4 pairs = first + last;
    return pairs + shuffled<2, 3, 0, 1>(pairs);
}

/// Four of them at once, one to a lane.
inline Float4 catmullRom(Float4 p0, Float4 p1, Float4 p2, Float4 p3, Float4 fraction) noexcept
{
    const Float4 linear = everyLane(0.5f) * (p2 - p0);
    const Float4 cubic = everyLane(1.5f) * (p1 - p2) + everyLane(0.5f) * (p3 - p0);
    const Float4 square = (p2 - p1) - linear - cubic;
    return p1 + fraction * (linear + fraction * (square + fraction * cubic));
}

/// The same as `catmullRom` with the third-order Lagrange polynomial.
inline float lagrange(Float4 samples, float fraction) noexcept
{
    constexpr float sixth = 1.0f / 6.0f;
    constexpr std::array weights{Float4{0.0f, 1.0f, 0.0f, 0.0f}, Float4{-2.0f * sixth, -0.5f, 1.0f, -sixth},
                                 Float4{0.5f, -1.0f, 0.5f, 0.0f}, Float4{-sixth, 0.5f, -0.5f, sixth}};
    return sumOfLanes(samples * polynomial(broadcast(fraction), weights));
}

/// `lagrange` of four lanes at once, to the same bits: `taps` holds the first to the fourth sample of every lane.
[[gnu::always_inline]] inline Float4 lagrange(const std::array<Float4, 4>& taps, Float4 fractions) noexcept
{
    std::array<Float4, 4> terms;
#pragma GCC unroll 4
    for (std::size_t tap = 0; tap < terms.size(); ++tap)
        terms[tap] = taps[tap] * polynomial(fractions, lagrangeWeightsBySampleInEveryLane[tap]);
    // As `sumOfLanes`.
    return (terms[0] + terms[2]) + (terms[1] + terms[3]);
}

} // namespace KV::DSP

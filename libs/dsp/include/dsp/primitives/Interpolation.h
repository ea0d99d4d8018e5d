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

} // namespace KV::DSP

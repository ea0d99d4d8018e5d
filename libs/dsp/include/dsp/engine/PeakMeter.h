#pragma once

#include <dsp/primitives/Float4.h>

#include <cmath>

namespace KV::DSP {

/// Follows the peaks of both channels: up in 0.1 ms, down in 150 ms. Audio thread only.
class PeakMeter {
public:
    explicit PeakMeter(double sampleRate) noexcept
        : attack(Double2{} + std::exp(-1.0 / (0.0001 * sampleRate))),
          release(Double2{} + std::exp(-1.0 / (0.15 * sampleRate)))
    {
    }

    void follow(Stereo frame) noexcept { follow(toDouble(magnitude(frame))); }

    /// Four frames, with the channels apart, as four calls of `follow` would take them.
    void followFour(Float4 left, Float4 right) noexcept
    {
        const Float4 firstTwo = magnitude(shuffled<0, 4, 1, 5>(left, right));
        const Float4 lastTwo = magnitude(shuffled<2, 6, 3, 7>(left, right));
        follow(toDouble(firstTwo));
        follow(toDouble(shuffled<2, 3, 2, 3>(firstTwo)));
        follow(toDouble(lastTwo));
        follow(toDouble(shuffled<2, 3, 2, 3>(lastTwo)));
    }

    float level(Channel channel) const noexcept { return static_cast<float>(levels[channel]); }

private:
    void follow(Double2 input) noexcept { levels = approach(levels, input, levels < input ? attack : release); }

    Double2 levels{};
    Double2 attack;
    Double2 release;
};

} // namespace KV::DSP

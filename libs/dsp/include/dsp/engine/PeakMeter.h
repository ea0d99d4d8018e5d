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

    void follow(Stereo frame) noexcept
    {
        const Double2 input = toDouble(magnitude(frame));
        levels = approach(levels, input, levels < input ? attack : release);
    }

    float level(Channel channel) const noexcept { return static_cast<float>(levels[channel]); }

private:
    Double2 levels{};
    Double2 attack;
    Double2 release;
};

} // namespace KV::DSP

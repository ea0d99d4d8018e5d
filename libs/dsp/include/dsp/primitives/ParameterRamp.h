#pragma once

#include <dsp/primitives/RampLength.h>

#include <array>
#include <cstddef>

namespace KV::DSP {

/// A few values that ramp together by increments. A new target starts its ramp with the next control block. Its
/// owner's thread.
template <std::size_t Lanes>
class ParameterRamp {
public:
    void setLength(RampLength newLength) noexcept { length = newLength; }

    float operator[](std::size_t lane) const noexcept { return current[lane]; }
    /// All lanes, for a caller that loads them as vectors.
    const std::array<float, Lanes>& values() const noexcept { return current; }
    bool isRamping() const noexcept { return blocksLeft > 0; }

    void set(std::size_t lane, float value) noexcept
    {
        target[lane] = value;
        changed = true;
    }

    /// Puts every lane on its target.
    void snap() noexcept
    {
        current = target;
        increment = {};
        blocksLeft = 0;
        changed = false;
    }

    void step() noexcept
    {
        if (!isRamping())
            return;
        for (std::size_t lane = 0; lane < Lanes; ++lane)
            current[lane] += increment[lane];
    }

    /// Once per control block. True if this brings the lanes to their targets, be it that none had to move.
    bool endBlock() noexcept
    {
        const bool arrived = changed ? !start() : isRamping() && --blocksLeft == 0;
        if (arrived)
            snap();
        return arrived;
    }

private:
    /// False if no lane is far enough from its target to ramp.
    bool start() noexcept
    {
        changed = false;
        blocksLeft = 0;
        for (std::size_t lane = 0; lane < Lanes; ++lane) {
            increment[lane] = (target[lane] - current[lane]) * length.step;
            if (static_cast<double>(increment[lane]) * increment[lane] < 1e-15) {
                increment[lane] = 0.0f;
                current[lane] = target[lane];
            } else {
                blocksLeft = length.blocks;
            }
        }
        return isRamping();
    }

    alignas(16) std::array<float, Lanes> current{};
    alignas(16) std::array<float, Lanes> increment{};
    std::array<float, Lanes> target{};
    RampLength length;
    int blocksLeft = 0;
    bool changed = false;
};

using ParameterRamp4 = ParameterRamp<4>;

} // namespace KV::DSP

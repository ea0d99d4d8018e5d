#pragma once

#include <dsp/primitives/RampLength.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace KV::DSP {

/// One bit for each lane.
using LaneMask = std::uint64_t;

constexpr LaneMask laneBit(std::size_t lane) noexcept
{
    return LaneMask{1} << lane;
}

/// Whether exactly one bit is set. Clearing the lowest bit is cheaper than std::has_single_bit on processors without
/// a popcount instruction, where that is a library call.
constexpr bool hasOneBit(LaneMask mask) noexcept
{
    return mask != 0 && (mask & (mask - 1)) == 0;
}

/// Calls with the number of each bit that is set, lowest first.
template <class Call>
void forEachBit(std::uint64_t mask, Call call)
{
    for (; mask != 0; mask &= mask - 1)
        call(static_cast<std::size_t>(std::countr_zero(mask)));
}

/// Values that ramp together. They are computed from a sample counter, so no rounding accumulates, and only those that
/// move cost time. A new value starts its ramp with the next control block. Its owner's thread.
///
/// What moves values answers with their lanes, so that the owner can refresh whatever depends on them.
template <std::size_t Lanes>
class ParameterRampBank {
    static_assert(Lanes <= 64);

public:
    void setLength(RampLength newLength) noexcept { length = newLength; }

    float operator[](std::size_t lane) const noexcept { return current[lane]; }
    /// The value set last.
    float pendingValue(std::size_t lane) const noexcept { return pending[lane]; }
    bool isSettled() const noexcept { return (moving | changed) == 0; }
    /// False until the next control block: a new value waits for it.
    bool isMoving() const noexcept { return moving != 0; }

    void set(std::size_t lane, float value) noexcept
    {
        pending[lane] = value;
        changed |= laneBit(lane);
    }

    /// Sets one lane without a ramp.
    void jump(std::size_t lane, float value) noexcept
    {
        current[lane] = pending[lane] = value;
        moving &= ~laneBit(lane);
    }

    /// Puts every lane on its pending value.
    LaneMask snap() noexcept
    {
        current = pending;
        return std::exchange(moving, 0) | std::exchange(changed, 0);
    }

    LaneMask step() noexcept
    {
        if (moving == 0)
            return 0;
        // With resampling by three a control block can hold one sample more than planned.
        const float done = std::min(++progress * length.step, 1.0f);
        forEachBit(moving, [&](std::size_t lane) { current[lane] = done * delta[lane] + start[lane]; });
        return moving;
    }

    /// Once per control block. The result holds the lanes that have come to rest.
    LaneMask endBlock() noexcept
    {
        if (changed != 0)
            return startRamp();
        return moving != 0 && --blocksLeft == 0 ? snap() : 0;
    }

private:
    LaneMask startRamp() noexcept
    {
        const LaneMask candidates = std::exchange(moving, 0) | std::exchange(changed, 0);
        forEachBit(candidates, [&](std::size_t lane) {
            const float size = std::abs(current[lane]);
            const float resolution = std::nextafter(size, std::numeric_limits<float>::max()) - size;
            start[lane] = current[lane];
            delta[lane] = pending[lane] - current[lane];
            if (delta[lane] == 0.0f || std::abs(delta[lane]) < resolution)
                current[lane] = pending[lane];
            else
                moving |= laneBit(lane);
        });
        progress = 0.0f;
        blocksLeft = length.blocks;
        return candidates & ~moving;
    }

    std::array<float, Lanes> current{};
    LaneMask moving = 0;
    LaneMask changed = 0;
    std::array<float, Lanes> start{};
    std::array<float, Lanes> delta{};
    std::array<float, Lanes> pending{};
    RampLength length;
    float progress = 0.0f;
    int blocksLeft = 0;
};

} // namespace KV::DSP

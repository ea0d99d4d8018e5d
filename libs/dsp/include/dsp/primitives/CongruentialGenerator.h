#pragma once

#include <dsp/primitives/Seed.h>

#include <bit>
#include <cstdint>

namespace KV::DSP {

/// A cheap random generator, seeded from the seed counter. Its owner's thread.
class CongruentialGenerator {
public:
    std::uint32_t next() noexcept { return state = state * 435898247u + 382842987u; }

    /// From -1 up to 1.
    float nextBipolar() noexcept { return std::bit_cast<float>((next() >> 9) | 0x40000000u) - 3.0f; }

    /// From 0 up to 1, made of two steps.
    double nextUniform() noexcept
    {
        const double low = next();
        const double high = next();
        return high * 0x1p-32 + low * 0x1p-64;
    }

private:
    std::uint32_t state = nextSeed() * seedMultiplier;
};

} // namespace KV::DSP

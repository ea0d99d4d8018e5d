#pragma once

#include <dsp/primitives/CongruentialGenerator.h>
#include <dsp/primitives/Float4.h>

namespace KV::DSP {

/// White noise from -1 to 1, independent in the two channels, seeded from the seed counter. Its owner's thread.
class StereoNoise {
public:
    StereoNoise() noexcept
    {
        CongruentialGenerator seeds;
        const std::uint32_t left = seeds.next() | 1;
        const std::uint32_t right = seeds.next() | 1;
        state = Unsigned4{left, right, left, right};
    }

    Stereo next() noexcept
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return toFloat(std::bit_cast<Int4>(state)) * everyLane(0x1p-31f);
    }
    /// `next` of two generators, with their frames side by side (see `sideBySide`).
    static Float4 nextSideBySide(StereoNoise& first, StereoNoise& second) noexcept
    {
        StereoNoise both = first;
        both.state = __builtin_shufflevector(first.state, second.state, 0, 1, 4, 5);
        const Float4 values = both.next();
        first.state = __builtin_shufflevector(both.state, both.state, 0, 1, 0, 1);
        second.state = __builtin_shufflevector(both.state, both.state, 2, 3, 2, 3);
        return values;
    }

private:
    Unsigned4 state;
};

} // namespace KV::DSP

#pragma once

#include <dsp/primitives/Float4.h>

#include <array>
#include <bit>
#include <limits>
#include <vector>

namespace KV::DSP {

/// The two channels of the micro shifter, side by side: each a ring of 50 ms whose read head moves at its pitch ratio.
/// Within 20 ms of the write head it fades to a place 20 ms further on, and then jumps there. Its owner's thread.
class DetuneLine {
public:
    void prepare(float sampleRate);
    /// The read heads start half a ring behind.
    void reset() noexcept;

    Stereo process(Stereo input, Stereo ratio) noexcept;

private:
    /// Each ends with a copy of its first sample, for the interpolation at the last one.
    std::array<std::vector<float>, 2> samples;
    int size = 0;
    int writeIndex = 0;
    Stereo readPosition{};
    // In every lane, so that each step reads them from memory as they are instead of spreading them out at each
    // sample: the size as a count and as a length, and the length of the fade likewise.
    Int4 sizes{};
    Float4 lengths{};
    Int4 fadeSteps{};
    Float4 fadeLengths{};
};

// Both channels take every step, and each keeps what its own branch would have given. A read position is never -0, so
// adding 0 where a branch would have added nothing leaves it as it is. Inline: the micro shifter calls it for every
// frame.
[[gnu::always_inline]] inline Stereo DetuneLine::process(Stereo input, Stereo ratio) noexcept
{
    // The value where the mask is set, and 0 elsewhere.
    const auto where = [](Int4 mask, Float4 value) { return std::bit_cast<Float4>(mask & std::bit_cast<Int4>(value)); };

    const Int4 index = truncated(readPosition);
    const Float4 fraction = readPosition - toFloat(index);
    const Int4 unwrappedAhead = index + fadeSteps;
    const Int4 ahead = unwrappedAhead - ((unwrappedAhead >= sizes) & sizes);
    // Lanes: left and right at the read heads, then 20 ms further on. They are never negative: unsigned, they reach an
    // address without a sign extension.
    const auto places = std::bit_cast<Unsigned4>(__builtin_shufflevector(index, ahead, 0, 1, 4, 5));
    const float* left = samples[Left].data();
    const float* right = samples[Right].data();
    const Neighbours pairs = neighboursAt(&left[places[0]], &right[places[1]], &left[places[2]], &right[places[3]]);
    const Float4 values = blend(pairs.first, pairs.next, fraction);
    const Stereo here = shuffled<0, 1, 0, 1>(values);
    const Stereo further = shuffled<2, 3, 2, 3>(values);

    // A fast reader is seen as behind the writer, a slow one as ahead of it.
    const auto writer = static_cast<float>(writeIndex);
    const Int4 gaining = ratio >= 1.0f;
    const Int4 passed = gaining ? readPosition > writer : readPosition < writer;
    // -length for a fast reader, length for a slow one: the sign bit set where the mask is.
    const Stereo towardsWriter =
        std::bit_cast<Float4>(std::bit_cast<Int4>(lengths) ^ (gaining & std::numeric_limits<int>::min()));
    const Stereo reader = readPosition + where(passed, towardsWriter);
    const Stereo gap = magnitude(writer - reader);
    const Int4 fading = gap < fadeLengths;
    const Stereo output = fading ? blend(further, here, gap / fadeLengths) : here;
    const Int4 overtakes = gaining ? reader + ratio > writer + 1.0f : reader + ratio < writer + 1.0f;

    const Stereo moved = readPosition + where(fading & overtakes, fadeLengths) + ratio;
    readPosition = moved - where(moved >= lengths, lengths);
    samples[Left][writeIndex] = input[Left];
    samples[Right][writeIndex] = input[Right];
    if (writeIndex == 0) {
        samples[Left][size] = input[Left];
        samples[Right][size] = input[Right];
    }
    writeIndex = writeIndex + 1 < size ? writeIndex + 1 : 0;
    return output;
}

} // namespace KV::DSP

#pragma once

#include <dsp/primitives/Interpolation.h>

#include <vector>

namespace KV::DSP {

/// Four short delays side by side, one to a lane, read with cubic interpolation. Its owner's thread.
class QuadDelay {
public:
    /// The longest delay of each lane, in samples.
    explicit QuadDelay(Float4 baseLengths);

    /// What the last `write` read.
    Float4 output() const noexcept { return lastOutput; }

    /// Stores a sample and reads each lane at its base length times its scale (at most 1), less two samples.
    [[gnu::always_inline]] void write(Float4 input, Float4 scales) noexcept
    {
        float* const start = samples.data();
        const auto storeAt = [&](std::size_t index) {
            float* const at = start + index;
            at[0] = input[0];
            at[stride] = input[1];
            at[2 * stride] = input[2];
            at[3 * stride] = input[3];
        };
        storeAt(writeIndex);
        if (writeIndex < repeatedSamples)
            storeAt(writeIndex + mask + 1);

        const Float4 delays = lengths * scales;
        const Int4 whole = truncated(delays);
        // Unsigned, so that taking them out of the vector needs no sign extension.
        const auto oldest = std::bit_cast<Unsigned4>(((writeIndex - whole) & mask) + ringStarts);
        writeIndex = (writeIndex + 1) & mask;
        interpolate(load4(start + oldest[0]), load4(start + oldest[1]), load4(start + oldest[2]),
                    load4(start + oldest[3]), delays - toFloat(whole));
    }

    void clear() noexcept;

private:
    /// Each ring's first samples stand after its end once more, so that four taps are always contiguous.
    static constexpr int repeatedSamples = 3;

    /// From each ring's four taps, oldest first.
    void interpolate(Float4 a, Float4 b, Float4 c, Float4 d, Float4 fractions) noexcept
    {
        const Float4 olderAb = shuffled<0, 4, 1, 5>(a, b);
        const Float4 olderCd = shuffled<0, 4, 1, 5>(c, d);
        const Float4 newerAb = shuffled<2, 6, 3, 7>(a, b);
        const Float4 newerCd = shuffled<2, 6, 3, 7>(c, d);
        lastOutput =
            catmullRom(shuffled<2, 3, 6, 7>(newerAb, newerCd), shuffled<0, 1, 4, 5>(newerAb, newerCd),
                       shuffled<2, 3, 6, 7>(olderAb, olderCd), shuffled<0, 1, 4, 5>(olderAb, olderCd), fractions);
    }

    Float4 lengths;
    Float4 lastOutput{};
    /// Where each lane's ring starts in `samples`.
    Int4 ringStarts;
    int mask;
    int writeIndex = 0;
    std::size_t stride;
    std::vector<float> samples;
};

} // namespace KV::DSP

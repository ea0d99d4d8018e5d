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
        const auto oldest = std::bit_cast<Unsigned4>(((writeIndex - whole) & masks) + ringStarts);
        writeIndex = (writeIndex + 1) & mask;
        interpolate(start + oldest[0], start + oldest[1], start + oldest[2], start + oldest[3],
                    delays - toFloat(whole));
    }

    void clear() noexcept;

private:
    /// Each ring's first samples stand after its end once more, so that four taps are always contiguous.
    static constexpr int repeatedSamples = 3;

    /// From each ring's four taps, oldest first. Loaded two at a time, two rings to a vector, they sort into lanes
    /// with half the shuffles of loading each ring's four at once.
    void interpolate(const float* a, const float* b, const float* c, const float* d, Float4 fractions) noexcept
    {
        const auto pairsAt = [](const float* first, const float* second) {
            const auto pairAt = [](const float* source) {
                return Float4(_mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(source))));
            };
            return shuffled<0, 1, 4, 5>(pairAt(first), pairAt(second));
        };
        const Float4 olderAb = pairsAt(a, b);
        const Float4 olderCd = pairsAt(c, d);
        const Float4 newerAb = pairsAt(a + 2, b + 2);
        const Float4 newerCd = pairsAt(c + 2, d + 2);
        lastOutput =
            catmullRom(shuffled<1, 3, 5, 7>(newerAb, newerCd), shuffled<0, 2, 4, 6>(newerAb, newerCd),
                       shuffled<1, 3, 5, 7>(olderAb, olderCd), shuffled<0, 2, 4, 6>(olderAb, olderCd), fractions);
    }

    Float4 lengths;
    Float4 lastOutput{};
    /// Where each lane's ring starts in `samples`.
    Int4 ringStarts;
    /// `mask` in every lane, which the taps would otherwise broadcast anew each time.
    Int4 masks;
    int mask;
    int writeIndex = 0;
    std::size_t stride;
    std::vector<float> samples;
};

} // namespace KV::DSP

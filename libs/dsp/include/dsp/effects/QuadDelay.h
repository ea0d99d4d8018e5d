#pragma once

#include <dsp/primitives/Interpolation.h>

#include <array>
#include <vector>

namespace KV::DSP {

/// Four short delays side by side, one to a lane, read with cubic interpolation. Its owner's thread.
class QuadDelay {
public:
    /// The longest delay of each lane, in samples.
    explicit QuadDelay(Float4 baseLengths);

    /// What the last `write` read.
    Float4 output() const noexcept { return lastOutput; }

    /// Stores a sample and reads each lane at its base length times its scale (at most 1), less two samples. The
    /// delays are at least six samples: the newest three samples wait to be stored with the next. `frame` counts the
    /// calls; kept by the owner, it is shared by all the delays that step together, and so is the work on it.
    [[gnu::always_inline]] void write(Float4 input, Float4 scales, std::uint32_t frame) noexcept
    {
        const std::uint32_t slot = frame % batch;
        pending[slot] = input;
        if (slot == batch - 1)
            storePending(frame & mask);

        const Float4 delays = lengths * scales;
        const Int4 whole = truncated(delays);
        // Unsigned, so that taking them out of the vector needs no sign extension.
        const Unsigned4 oldest = ((frame - std::bit_cast<Unsigned4>(whole)) & masks) + ringStarts;
        const float* const start = samples.data();
        interpolate(start + oldest[0], start + oldest[1], start + oldest[2], start + oldest[3],
                    delays - toFloat(whole));
    }

    void clear() noexcept;

private:
    /// Samples are stored this many at a time, each ring's in one piece rather than one sample of each ring apart.
    static constexpr std::uint32_t batch = 4; // A power of two, as the rings' sizes are.

    /// Stores the pending frames, the last of which goes to `newest`. Each ring's first samples stand after its end
    /// once more, so that the four taps of a read are always contiguous.
    [[gnu::always_inline]] void storePending(std::uint32_t newest) noexcept
    {
        const Float4 earlyAb = shuffled<0, 4, 1, 5>(pending[0], pending[1]);
        const Float4 earlyCd = shuffled<0, 4, 1, 5>(pending[2], pending[3]);
        const Float4 lateAb = shuffled<2, 6, 3, 7>(pending[0], pending[1]);
        const Float4 lateCd = shuffled<2, 6, 3, 7>(pending[2], pending[3]);
        const auto storeAt = [&](std::size_t index) {
            float* const at = samples.data() + index;
            store4(at, shuffled<0, 1, 4, 5>(earlyAb, earlyCd));
            store4(at + stride, shuffled<2, 3, 6, 7>(earlyAb, earlyCd));
            store4(at + 2 * stride, shuffled<0, 1, 4, 5>(lateAb, lateCd));
            store4(at + 3 * stride, shuffled<2, 3, 6, 7>(lateAb, lateCd));
        };
        const std::uint32_t first = newest - (batch - 1);
        storeAt(first);
        if (first == 0)
            storeAt(mask + 1);
    }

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
    /// The frames since the last store, by their count modulo `batch`.
    std::array<Float4, batch> pending{};
    /// Where each lane's ring starts in `samples`.
    Unsigned4 ringStarts;
    /// `mask` in every lane, which the taps would otherwise broadcast anew each time.
    Unsigned4 masks;
    std::uint32_t mask;
    std::size_t stride;
    std::vector<float> samples;
};

} // namespace KV::DSP

#pragma once

#include <dsp/primitives/Float4.h>

#include <array>

namespace KV::DSP {

/// The windows of the pitch shifter's grains: triangle, sine and Hann, and blends of them. Any thread.
class GrainWindow {
public:
    /// The first call builds the tables, so it is not for the audio thread.
    static const GrainWindow& shared();

    /// Where phases from 0 to 1 are in the tables.
    static Float4 positionsAt(Float4 phases) noexcept
    {
        return clamped(phases, 0.0f, 1.0f) * static_cast<float>(lastIndex);
    }

    /// Four values at positions from `positionsAt`. Shape 0 is the triangle, 0.5 the sine, 1 the Hann window.
    Float4 at(Float4 positions, float shape) const noexcept
    {
        const Int4 indices = truncated(positions);
        const Float4 fractions = positions - toFloat(indices);
        const auto read = [&](const Table& table) {
            const Neighbours values =
                neighboursAt(&table[indices[0]], &table[indices[1]], &table[indices[2]], &table[indices[3]]);
            return values.first + (values.next - values.first) * fractions;
        };
        if (shape == 0.5f || shape == 1.0f)
            return read(shape == 0.5f ? sine : hann);
        return shape > 0.5f ? blend(read(sine), read(hann), 2.0f * (shape - 0.5f))
                            : blend(read(triangle), read(sine), 2.0f * shape);
    }

    /// Asks for the cache lines that `at` would read at these positions, or at the nearest in the tables.
    void prefetch(Float4 positions, float shape) const noexcept
    {
        const Int4 indices = truncated(clamped(positions, 0.0f, static_cast<float>(lastIndex)));
        if (shape == 0.5f || shape == 1.0f)
            return prefetchFrom(shape == 0.5f ? sine : hann, indices);
        prefetchFrom(sine, indices);
        prefetchFrom(shape > 0.5f ? hann : triangle, indices);
    }

private:
    static constexpr int lastIndex = 32767;
    /// One more, for the interpolation at the last index.
    using Table = std::array<float, lastIndex + 2>;

    GrainWindow();

    [[gnu::always_inline]] static void prefetchFrom(const Table& table, Int4 indices) noexcept
    {
        __builtin_prefetch(&table[indices[0]]);
        __builtin_prefetch(&table[indices[1]]);
        __builtin_prefetch(&table[indices[2]]);
        __builtin_prefetch(&table[indices[3]]);
    }

    Table triangle{}, sine{}, hann{};
};

} // namespace KV::DSP

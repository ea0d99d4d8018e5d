#pragma once

#include <dsp/primitives/Float4.h>

#include <array>
#include <bit>

namespace KV::DSP {

/// The windows of the pitch shifter's grains: triangle, sine and Hann, and blends of them. Any thread.
class GrainWindow {
    static constexpr int lastIndex = 32767;

public:
    /// The position of the last entry in the tables.
    static constexpr float lastPosition = lastIndex;

    /// The first call builds the tables, so it is not for the audio thread.
    static const GrainWindow& shared();

    /// Where phases from 0 to 1 are in the tables.
    static Float4 positionsAt(Float4 phases) noexcept
    {
        return clamped(phases, Float4{}, everyLane(1.0f)) * everyLane(static_cast<float>(lastIndex));
    }

    /// One more than the last index, for the interpolation there.
    using Table = std::array<float, lastIndex + 2>;
    /// The tables of a shape, and the share of the second where there are two.
    struct Choice {
        const Table* first;
        const Table* second;
        float share;
    };

    /// Shape 0 is the triangle, 0.5 the sine, 1 the Hann window.
    Choice choose(float shape) const noexcept
    {
        if (shape == 0.5f || shape == 1.0f)
            return {shape == 0.5f ? &sine : &hann, nullptr, 0.0f};
        return shape > 0.5f ? Choice{&sine, &hann, 2.0f * (shape - 0.5f)} : Choice{&triangle, &sine, 2.0f * shape};
    }

    /// Four values at positions from `positionsAt`.
    Float4 at(Float4 positions, const Choice& tables) const noexcept
    {
        const Int4 truncations = truncated(positions);
        const Float4 fractions = positions - toFloat(truncations);
        const Unsigned4 indices = asIndices(truncations);
        const auto read = [&](const Table& table) {
            const Neighbours values =
                neighboursAt(&table[indices[0]], &table[indices[1]], &table[indices[2]], &table[indices[3]]);
            return values.first + (values.next - values.first) * fractions;
        };
        if (tables.second == nullptr)
            return read(*tables.first);
        return blend(read(*tables.first), read(*tables.second), tables.share);
    }

    /// Asks for the cache lines that `at` would read at these positions, or at the nearest in the tables.
    void prefetch(Float4 positions, const Choice& tables) const noexcept
    {
        // In bytes, shifted in one step for all lanes: the compiler would scale each for the two tables by itself.
        const Unsigned4 indices =
            asIndices(truncated(clamped(positions, Float4{}, everyLane(static_cast<float>(lastIndex)))));
        prefetchBytes(indices << 2, tables);
    }

    /// Asks for the cache lines at offsets in bytes into the tables.
    void prefetchBytes(Unsigned4 offsets, const Choice& tables) const noexcept
    {
        prefetchFrom(*tables.first, offsets);
        if (tables.second != nullptr)
            prefetchFrom(*tables.second, offsets);
    }

private:
    GrainWindow();

    /// Of places that are never negative: unsigned, they reach an address without a sign extension.
    static Unsigned4 asIndices(Int4 places) noexcept { return std::bit_cast<Unsigned4>(places); }

    [[gnu::always_inline]] static void prefetchFrom(const Table& table, Unsigned4 offsets) noexcept
    {
        const auto* bytes = reinterpret_cast<const char*>(table.data());
        __builtin_prefetch(bytes + offsets[0]);
        __builtin_prefetch(bytes + offsets[1]);
        __builtin_prefetch(bytes + offsets[2]);
        __builtin_prefetch(bytes + offsets[3]);
    }

    Table triangle{}, sine{}, hann{};
};

} // namespace KV::DSP

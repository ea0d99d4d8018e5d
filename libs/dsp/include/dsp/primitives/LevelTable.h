#pragma once

#include <dsp/primitives/Float4.h>

#include <array>

namespace KV::DSP {

/// Gains from 2^-20 to 2^20 in steps of 1/60 octave (about 0.1 dB), read with linear interpolation. Any thread.
class LevelTable {
public:
    static constexpr int lastPosition = 2400;
    static constexpr float unityPosition = 1200.0f;
    static constexpr float stepsPerDecibel = 9.96578407f;

    constexpr LevelTable() noexcept
    {
        for (int i = 0; i <= lastPosition; ++i)
            entries[i].value = static_cast<float>(gainOfStep(i));
        for (int i = 0; i < lastPosition; ++i)
            entries[i].slope = entries[i + 1].value - entries[i].value;
        lanes.lastGain = broadcast(entries[lastPosition].value);
    }

    /// 0 below the table (and for NaN), the last gain above it.
    float at(float position) const noexcept
    {
        if (!(position > -1.0f))
            return 0.0f;
        if (position >= lastPosition)
            return entries[lastPosition].value;
        const int index = static_cast<int>(position);
        return entries[index].value + (position - static_cast<float>(index)) * entries[index].slope;
    }

    float atDecibels(float decibels) const noexcept { return at(decibels * stepsPerDecibel + unityPosition); }

    /// `at` of each lane, without a branch: every lane reads an entry inside the table, and those beyond it then take
    /// their limits.
    Float4 at(Float4 positions) const noexcept
    {
        const Int4 indices = indicesOf(positions);
        const auto entry = [&](int lane) { return &entries[indices[lane]].value; };
        return limited(positions, indices, neighboursAt(entry(0), entry(1), entry(2), entry(3)));
    }
    /// `at` of a frame, whose lanes 2 and 3 repeat 0 and 1: two entries to read instead of four.
    Stereo atFrame(Stereo positions) const noexcept
    {
        const Int4 indices = indicesOf(positions);
        const auto entry = [&](Channel channel) { return &entries[indices[channel]].value; };
        return limited(positions, indices, neighboursAt(entry(Left), entry(Right), entry(Left), entry(Right)));
    }
    Float4 atDecibels(Float4 decibels) const noexcept { return at(positionsOf(decibels)); }
    Stereo frameAtDecibels(Stereo decibels) const noexcept { return atFrame(positionsOf(decibels)); }

private:
    Float4 positionsOf(Float4 decibels) const noexcept
    {
        return decibels * lanes.stepsPerDecibel + lanes.unityPosition;
    }
    Int4 indicesOf(Float4 positions) const noexcept
    {
        return truncated(atMost(atLeast(positions, Float4{}), lanes.lastIndex));
    }
    /// The interpolation between the entries at the indices, which stops at the last gain. Within the table it never
    /// passes the next entry, so that only positions beyond the table meet that bound.
    Float4 limited(Float4 positions, Int4 indices, Neighbours valuesAndSlopes) const noexcept
    {
        const Float4 gains = valuesAndSlopes.first + (positions - toFloat(indices)) * valuesAndSlopes.next;
        return positions > lanes.belowTable ? atMost(gains, lanes.lastGain) : Float4{};
    }

    /// 2^(step / 60 - 20), by a series, since std::exp2 cannot run at compile time.
    static constexpr double gainOfStep(int step) noexcept
    {
        const double exponent = 0.6931471805599453 * (step % 60) / 60.0;
        double sum = 1.0;
        for (int term = 20; term > 0; --term)
            sum = 1.0 + sum * exponent / term;
        return sum * static_cast<double>(1LL << (step / 60)) / (1 << 20);
    }

    /// Side by side, so that one load takes both.
    struct Entry {
        float value = 0.0f;
        float slope = 0.0f;
    };
    std::array<Entry, lastPosition + 1> entries;
    /// The constants of the reads of vectors, in every lane. Other files see only that they are in memory, and so use
    /// them as they are; constants that the compiler knows it builds from single floats, two instructions each.
    struct Lanes {
        Float4 stepsPerDecibel = broadcast(LevelTable::stepsPerDecibel);
        Float4 unityPosition = broadcast(LevelTable::unityPosition);
        Float4 lastIndex = broadcast(lastPosition - 1.0f);
        Float4 belowTable = broadcast(-1.0f);
        Float4 lastGain{};
    } lanes;
};

/// Built at compile time, so it is there before any other code runs.
extern const LevelTable levelTable;

} // namespace KV::DSP

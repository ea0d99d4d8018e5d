#pragma once

#include <compare>
#include <cstdint>

namespace KV::AB {

inline constexpr std::int32_t ticksPerQuarter = 240000;

/// A point in the song, both on the tick grid and as a number of quarter notes. A plain value.
struct MusicalPosition {
    /// May be negative.
    std::int32_t quarters = 0;
    /// Within the quarter, never negative.
    std::int32_t ticks = 0;
    double position = 0.0;

    /// Rounds to the nearest tick. What the grid cannot hold, or is no number, lands on one of its ends.
    static MusicalPosition fromQuarters(double position) noexcept;

    std::int64_t totalTicks() const noexcept { return std::int64_t{quarters} * ticksPerQuarter + ticks; }

    /// Positions on the same tick are the same.
    bool operator==(const MusicalPosition& other) const noexcept { return totalTicks() == other.totalTicks(); }
    auto operator<=>(const MusicalPosition& other) const noexcept { return totalTicks() <=> other.totalTicks(); }
};

MusicalPosition ticksToMusicalPosition(std::int64_t ticks) noexcept;

} // namespace KV::AB

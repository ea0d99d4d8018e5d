/*
 * Turns a position in quarters into one tick count and splits that into whole quarters and a
 * remainder that is never negative, so carrying and borrowing happen in one place.
 */
#include <ab/MusicalPosition.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace KV::AB {

namespace {

constexpr std::int32_t firstQuarter = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t lastQuarter = std::numeric_limits<std::int32_t>::max();

} // namespace

MusicalPosition MusicalPosition::fromQuarters(double position) noexcept
{
    // NaN would slip through both range comparisons and reach the integer cast, which is undefined
    // for it and for values far out of range.
    if (std::isnan(position) || position <= firstQuarter)
        return {firstQuarter, 0, position};
    if (position >= lastQuarter)
        return {lastQuarter, 0, position};

    const auto whole = static_cast<std::int64_t>(position);
    const std::int64_t rest = std::llround((position - static_cast<double>(whole)) * ticksPerQuarter);
    MusicalPosition result = ticksToMusicalPosition(whole * ticksPerQuarter + rest);
    // Puts back the caller's exact value, which the trip through whole ticks has rounded.
    result.position = position;
    return result;
}

MusicalPosition ticksToMusicalPosition(std::int64_t ticks) noexcept
{
    std::int64_t quarters = ticks / ticksPerQuarter;
    auto rest = static_cast<std::int32_t>(ticks % ticksPerQuarter);
    // Division truncates towards zero, so -1.5 quarters arrive here as -1 with minus half a
    // quarter, and leave as -2 with plus half.
    if (rest < 0) {
        rest += ticksPerQuarter;
        --quarters;
    }
    const auto held = static_cast<std::int32_t>(std::clamp<std::int64_t>(quarters, firstQuarter, lastQuarter));
    return {held, rest, held + static_cast<double>(rest) / ticksPerQuarter};
}

} // namespace KV::AB

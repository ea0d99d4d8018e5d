/*
 * Builds rectangles from a corner and a size, and derives their extent, emptiness and hit tests
 * from the four stored edges.
 */
#pragma once

// The integer geometry of windows and screens. Plain values: any thread.

#include <cstdint>

namespace KV::GP {

struct Point {
    std::int32_t x = 0;
    std::int32_t y = 0;

    bool operator==(const Point&) const = default;
};

struct Size {
    std::int32_t width = 0;
    std::int32_t height = 0;

    bool operator==(const Size&) const = default;
};

/// Right and bottom are exclusive.
struct Rect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    static constexpr Rect at(Point topLeft, Size size) noexcept
    {
        // The sums must fit in 32 bits. A corner at (10, 20) with a size of 30 by 40 gives right
        // 40 and bottom 60, the first column and row outside.
        return {topLeft.x, topLeft.y, topLeft.x + size.width, topLeft.y + size.height};
    }

    constexpr std::int32_t width() const noexcept { return right - left; }
    constexpr std::int32_t height() const noexcept { return bottom - top; }
    constexpr Point topLeft() const noexcept { return {left, top}; }
    constexpr Size size() const noexcept { return {width(), height()}; }
    // Inverted edges, whose width or height comes out negative, count as empty too.
    constexpr bool isEmpty() const noexcept { return right <= left || bottom <= top; }

    constexpr bool contains(Point point) const noexcept
    {
        return point.x >= left && point.x < right && point.y >= top && point.y < bottom;
    }

    bool operator==(const Rect&) const = default;
};

} // namespace KV::GP

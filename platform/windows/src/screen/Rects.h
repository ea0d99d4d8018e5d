/*
 * Arithmetic on rectangles whose right and bottom edges lie just outside them, so that a width is
 * a plain difference and neighbours share no point. Empty rectangles stand for nothing, and
 * enclosing() passes over them.
 */
#pragma once

#include <windows/Types.h>

#include <algorithm>

namespace windows {

constexpr LONG widthOf(const RECT& rect)
{
    return rect.right - rect.left;
}

constexpr LONG heightOf(const RECT& rect)
{
    return rect.bottom - rect.top;
}

constexpr RECT rectAt(LONG x, LONG y, LONG width, LONG height)
{
    return {x, y, x + width, y + height};
}

constexpr bool isEmpty(const RECT& rect)
{
    // A rectangle turned inside out is empty too.
    return rect.right <= rect.left || rect.bottom <= rect.top;
}

constexpr bool contains(const RECT& rect, POINT point)
{
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

constexpr RECT inflated(const RECT& rect, LONG by)
{
    // A negative `by` shrinks the rectangle and may turn it inside out.
    return {rect.left - by, rect.top - by, rect.right + by, rect.bottom + by};
}

/// All zero when they do not meet.
constexpr RECT intersection(const RECT& a, const RECT& b)
{
    // Rectangles that only touch, such as 0–10 and 10–20, have an empty common part.
    const RECT common{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                      std::min(a.bottom, b.bottom)};
    return isEmpty(common) ? RECT{} : common;
}

constexpr RECT enclosing(const RECT& a, const RECT& b)
{
    if (isEmpty(a) || isEmpty(b))
        return isEmpty(a) ? b : a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

/// As far as X11's 16-bit coordinates reach.
inline constexpr LONG largestCoordinate = 32767;

constexpr RECT reachableRectAt(LONG x, LONG y, LONG width, LONG height)
{
    // Position and size are clamped separately, so the right edge may still reach 65534.
    return rectAt(std::clamp(x, -largestCoordinate, largestCoordinate),
                  std::clamp(y, -largestCoordinate, largestCoordinate), std::clamp(width, 0, largestCoordinate),
                  std::clamp(height, 0, largestCoordinate));
}

} // namespace windows

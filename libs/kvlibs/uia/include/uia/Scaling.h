#pragma once

#include <gp/Geometry.h>
#include <windows/Types.h>

#include <cmath>

/// Conversions between logical units and device pixels, and to the system's records. Each coordinate is rounded by
/// itself, halves away from zero. Any thread.
namespace KV::UIA::DETAIL {

inline std::int32_t scaled(std::int32_t value, float factor)
{
    return static_cast<std::int32_t>(std::lround(static_cast<float>(value) * factor));
}

inline GP::Point scaled(GP::Point point, float factor)
{
    return {scaled(point.x, factor), scaled(point.y, factor)};
}

inline GP::Size scaled(GP::Size size, float factor)
{
    return {scaled(size.width, factor), scaled(size.height, factor)};
}

inline GP::Rect scaled(const GP::Rect& rect, float factor)
{
    return {scaled(rect.left, factor), scaled(rect.top, factor), scaled(rect.right, factor),
            scaled(rect.bottom, factor)};
}

/// The system answers a DPI of 0 for a window that is gone; nothing is scaled then.
inline float scaleOfDpi(unsigned dpi)
{
    return dpi == 0 ? 1.0f : static_cast<float>(dpi) / 96.0f;
}

constexpr GP::Rect toRect(const RECT& rect)
{
    return {rect.left, rect.top, rect.right, rect.bottom};
}

constexpr RECT toNative(const GP::Rect& rect)
{
    return {rect.left, rect.top, rect.right, rect.bottom};
}

constexpr GP::Point toPoint(POINT point)
{
    return {point.x, point.y};
}

constexpr POINT toNative(GP::Point point)
{
    return {point.x, point.y};
}

} // namespace KV::UIA::DETAIL

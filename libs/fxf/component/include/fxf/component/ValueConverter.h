#pragma once

#include <cmath>

namespace KV::FXF::COMP {

/// Turns a parameter's value into a normalized float and back. Any thread.
template <typename T>
struct ValueConverter;

template <>
struct ValueConverter<float> {
    static float toFloat(float value) noexcept { return value; }
    static float fromFloat(float normalized) noexcept { return normalized; }
};

template <>
struct ValueConverter<bool> {
    static float toFloat(bool value) noexcept { return value ? 1.0f : 0.0f; }
    /// True for whatever does not round to zero. Ties round to even, so 0.5 is still false.
    static bool fromFloat(float normalized) noexcept { return std::abs(normalized) > 0.5f; }
};

} // namespace KV::FXF::COMP

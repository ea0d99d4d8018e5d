#pragma once

#include <QColor>

#include <algorithm>
#include <cstdint>

namespace art {

/// A colour to compute with: sRGB components and a straight alpha, nominally 0 to 1. A plain value.
struct Ink {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 0;

    static constexpr Ink rgb(std::uint32_t code)
    {
        return {(code >> 16 & 0xff) / 255.0, (code >> 8 & 0xff) / 255.0, (code & 0xff) / 255.0, 1};
    }

    constexpr Ink faded(double factor) const { return {red, green, blue, alpha * factor}; }

    /// Under `diffuse` times the light that a flat surface gets, with a white highlight on top.
    constexpr Ink lit(double diffuse, double highlight = 0) const
    {
        return {red * diffuse + highlight, green * diffuse + highlight, blue * diffuse + highlight, alpha};
    }

    constexpr Ink towards(Ink other, double share) const
    {
        const auto blend = [share](double from, double to) { return from + (to - from) * share; };
        return {blend(red, other.red), blend(green, other.green), blend(blue, other.blue), blend(alpha, other.alpha)};
    }

    QColor color() const
    {
        const auto limited = [](double component) { return static_cast<float>(std::clamp(component, 0.0, 1.0)); };
        return QColor::fromRgbF(limited(red), limited(green), limited(blue), limited(alpha));
    }
};

} // namespace art

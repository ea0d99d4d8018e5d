#pragma once

#include <dsp/primitives/Float4.h>

#include <numbers>

namespace KV::DSP {

/// A soft clipper with first-order antiderivative anti-aliasing. Its owner's thread.
///
/// The shape is f(u) = u + sum of c[n] sin(n pi u) for n = 1..4 between -1 and 1, and constant outside. The
/// coefficients make the first seven derivatives vanish at both ends.
class SineSeriesClipper {
public:
    /// 1 / f'(0), so that small signals pass with unity gain.
    static constexpr float inputScale = 35.0f / 128.0f;

    static Float4 shape(Float4 input) noexcept
    {
        const Float4 u = clamped(input, -1.0f, 1.0f);
        return shapeWithin(u, halfSine(u));
    }

    Stereo process(Stereo input) noexcept
    {
        const Stereo u = input * inputScale;
        const Stereo within = clamped(u, -1.0f, 1.0f);
        const Stereo sine = halfSine(within);
        const Stereo antiderivative = antiderivativeWithin(within, sine) + magnitude(u - within);
        const Stereo distance = u - previousInput;
        const Stereo mean = (antiderivative - previousAntiderivative) / distance;
        previousInput = u;
        previousAntiderivative = antiderivative;
        return magnitude(distance) >= 0.0001f ? mean : shapeWithin(within, sine);
    }

    void clear() noexcept { *this = {}; }

private:
    static constexpr double pi = std::numbers::pi;
    static constexpr double c1 = 8.0 / 5.0 / pi, c2 = 2.0 / 5.0 / pi, c3 = 8.0 / 105.0 / pi, c4 = 1.0 / 140.0 / pi;

    /// Every second term of the series of sin(pi u / 2) from power 1, or of the cosine from power 0.
    template <std::size_t Terms>
    static constexpr std::array<float, Terms> quarterWaveSeries(int power) noexcept
    {
        std::array<float, Terms> series{};
        double term = power == 1 ? pi / 2.0 : 1.0;
        for (float& coefficient : series) {
            coefficient = static_cast<float>(term);
            power += 2;
            term *= -pi * pi / 4.0 / (power * (power - 1));
        }
        return series;
    }

    static Float4 halfSine(Float4 u) noexcept
    {
        constexpr auto series = quarterWaveSeries<6>(1);
        return u * polynomial(u * u, series);
    }

    // With s = sin(pi u / 2), both sin(n pi u) / sin(pi u) and 1 - cos(n pi u) are polynomials in s^2. So one sine and
    // one cosine give all four harmonics, and nothing cancels for quiet signals.
    static Float4 shapeWithin(Float4 u, Float4 sine) noexcept
    {
        constexpr auto cosineSeries = quarterWaveSeries<7>(0);
        constexpr std::array<float, 4> harmonics{2 * (c1 + 2 * c2 + 3 * c3 + 4 * c4), -2 * (4 * c2 + 16 * c3 + 40 * c4),
                                                 2 * (16 * c3 + 96 * c4), -2 * 64 * c4};
        return u + (sine * polynomial(u * u, cosineSeries)) * polynomial(sine * sine, harmonics);
    }

    static Float4 antiderivativeWithin(Float4 u, Float4 sine) noexcept
    {
        constexpr double d1 = c1 / pi, d2 = c2 / (2 * pi), d3 = c3 / (3 * pi), d4 = c4 / (4 * pi);
        constexpr std::array<float, 4> harmonics{2 * d1 + 8 * d2 + 18 * d3 + 32 * d4, -8 * d2 - 48 * d3 - 160 * d4,
                                                 32 * d3 + 256 * d4, -128 * d4};
        return 0.5f * (u * u) + (sine * sine) * polynomial(sine * sine, harmonics);
    }

    Stereo previousInput{};
    Stereo previousAntiderivative{};
};

} // namespace KV::DSP

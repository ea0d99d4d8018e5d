#include <dsp/primitives/SineSeriesClipper.h>

#include <numbers>

namespace KV::DSP {
namespace {

constexpr double pi = std::numbers::pi;
constexpr double c1 = 8.0 / 5.0 / pi, c2 = 2.0 / 5.0 / pi, c3 = 8.0 / 105.0 / pi, c4 = 1.0 / 140.0 / pi;
// The coefficients of the antiderivative's cosines.
constexpr double d1 = c1 / pi, d2 = c2 / (2 * pi), d3 = c3 / (3 * pi), d4 = c4 / (4 * pi);

constexpr Float4 all(double value)
{
    return broadcast(static_cast<float>(value));
}

/// Every second term of the series of sin(pi u / 2) from power 1, or of the cosine from power 0.
template <std::size_t Terms>
constexpr std::array<Float4, Terms> quarterWaveSeries(int power)
{
    std::array<Float4, Terms> series{};
    double term = power == 1 ? pi / 2.0 : 1.0;
    for (Float4& coefficient : series) {
        coefficient = all(term);
        power += 2;
        term *= -pi * pi / 4.0 / (power * (power - 1));
    }
    return series;
}

} // namespace

constinit const SineSeriesClipper::Series SineSeriesClipper::series{
    .sine = quarterWaveSeries<6>(1),
    .cosine = quarterWaveSeries<7>(0),
    .shape = {all(2 * (c1 + 2 * c2 + 3 * c3 + 4 * c4)), all(-2 * (4 * c2 + 16 * c3 + 40 * c4)),
              all(2 * (16 * c3 + 96 * c4)), all(-2 * 64 * c4)},
    .antiderivative = {all(2 * d1 + 8 * d2 + 18 * d3 + 32 * d4), all(-8 * d2 - 48 * d3 - 160 * d4),
                       all(32 * d3 + 256 * d4), all(-128 * d4)},
};

} // namespace KV::DSP

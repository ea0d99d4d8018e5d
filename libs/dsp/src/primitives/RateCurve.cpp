/*
 * Maps a control position from 0 to 1 to a rate and back, along the curve that shape selects.
 * rateAt and positionOf invert each other case by case, so a changed formula in one needs its
 * counterpart changed in the other.
 */
#include <dsp/primitives/RateCurve.h>

#include <cmath>

namespace KV::DSP {
namespace {

using Shape = RateCurve::Shape;

double exponentOf(const RateCurve& curve)
{
    const bool bent =
        curve.shape == Shape::Power || curve.shape == Shape::PitchWithPower || curve.shape == Shape::PeriodWithPower;
    return bent ? curve.power : 1.0;
}

} // namespace

double RateCurve::rateAt(double position) const noexcept
{
    const double exponent = exponentOf(*this);
    switch (shape) {
    case Shape::Linear:
    case Shape::Power:
        return minimum + std::pow(position, exponent) * (maximum - minimum);
    // Uses power as a base and ignores maximum: with a minimum of 0.1 and a power of 10, position
    // 0.5 gives 1 and position 1 gives 10.
    case Shape::Exponential:
        return minimum * std::pow(power, 2.0 * position);
    case Shape::Pitch:
    case Shape::PitchWithPower:
        return minimum * std::pow(maximum / minimum, std::pow(position, exponent));
    case Shape::Period:
    case Shape::PeriodWithPower:
        // Interpolates the period instead of the rate: from 1 to 4 with exponent 1, position 0.5
        // gives a period of 0.625 and a rate of 1.6.
        return 1.0 / (std::pow(1.0 - position, exponent) * (1.0 / minimum - 1.0 / maximum) + 1.0 / maximum);
    case Shape::Custom:
        return custom ? custom(static_cast<float>(position), ToRate) : 0.0;
    }
    return 0.0;
}

double RateCurve::positionOf(double rate) const noexcept
{
    const double root = 1.0 / exponentOf(*this);
    switch (shape) {
    case Shape::Linear:
    case Shape::Power:
        return std::pow((rate - minimum) / (maximum - minimum), root);
    case Shape::Exponential:
        return 0.5 * std::log(rate / minimum) / std::log(power);
    case Shape::Pitch:
    case Shape::PitchWithPower:
        return std::pow(std::log(rate / minimum) / std::log(maximum / minimum), root);
    case Shape::Period:
    case Shape::PeriodWithPower:
        return 1.0 - std::pow((1.0 / rate - 1.0 / maximum) / (1.0 / minimum - 1.0 / maximum), root);
    case Shape::Custom:
        return custom ? custom(static_cast<float>(rate), ToPosition) : 0.0;
    }
    return 0.0;
}

} // namespace KV::DSP

#pragma once

namespace KV::DSP {

/// Maps the position of a control, 0 to 1, to a rate in hertz and back. A plain value.
struct RateCurve {
    enum class Shape { Linear, Power, Exponential, Pitch, PitchWithPower, Custom, Period, PeriodWithPower };
    enum Direction { ToRate, ToPosition };

    Shape shape = Shape::Linear;
    double minimum = 0.0;
    double maximum = 0.0;
    /// The exponent of the shapes with a power, and the base of Exponential.
    double power = 1.0;
    float (*custom)(float value, Direction direction) = nullptr;

    double rateAt(double position) const noexcept;
    double positionOf(double rate) const noexcept;
};

} // namespace KV::DSP

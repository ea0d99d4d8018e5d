#pragma once

#include <cmath>

namespace KV::DSP {

/// Approaches its target exponentially, and lands on it from within `epsilon`. Its owner's thread.
template <class Value>
class OnePoleSmoother {
public:
    constexpr explicit OnePoleSmoother(Value initial = 0) noexcept : current(initial), target(initial) {}

    void configure(double newCoefficient, double newEpsilon) noexcept
    {
        coefficient = static_cast<Value>(newCoefficient);
        epsilon = static_cast<Value>(newEpsilon);
    }

    void setTarget(Value value) noexcept { target = value; }
    void snap() noexcept { current = target; }

    /// True if the value moved.
    bool step() noexcept
    {
        if (!isMoving())
            return false;
        current = std::abs(target - current) > epsilon ? (1 - coefficient) * target + coefficient * current : target;
        return true;
    }

    Value value() const noexcept { return current; }
    Value getTarget() const noexcept { return target; }
    bool isMoving() const noexcept { return current != target; }

private:
    Value current;
    Value target;
    Value coefficient = 0;
    Value epsilon = 0;
};

/// The coefficient of a smoother that has covered 95 % of a step after this time.
inline double coefficientFor95Percent(double seconds, double sampleRate) noexcept
{
    return std::exp(-2.995732273553992 / (sampleRate * seconds));
}

} // namespace KV::DSP

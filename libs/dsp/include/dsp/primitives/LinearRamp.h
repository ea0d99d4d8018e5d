#pragma once

#include <cmath>

namespace KV::DSP {

/// Moves to its target in a counted number of samples, and lands early from within 0.001. Its owner's thread.
template <class Value>
class LinearRamp {
public:
    constexpr explicit LinearRamp(Value initial = 0) noexcept : current(initial), target(initial) {}

    /// For the ramps that start from now on.
    void setLength(double samples) noexcept
    {
        length = static_cast<Value>(samples);
        initialCount = static_cast<int>(std::lround(samples));
    }

    void start(Value newTarget) noexcept
    {
        target = newTarget;
        if (target == current)
            return;
        count = initialCount;
        increment = (target - current) / length;
        running = true;
    }

    /// True at the step that ends the ramp.
    bool step() noexcept
    {
        if (!running)
            return false;
        if (std::abs(target - current) > epsilon && count-- >= 2) {
            current += increment;
            return false;
        }
        complete();
        return true;
    }

    void complete() noexcept
    {
        current = target;
        running = false;
    }

    Value value() const noexcept { return current; }
    bool isRunning() const noexcept { return running; }

private:
    static constexpr auto epsilon = static_cast<Value>(0.001);

    Value current;
    Value target;
    Value increment = 0;
    Value length = 1;
    int count = 0;
    int initialCount = 1;
    bool running = false;
};

} // namespace KV::DSP

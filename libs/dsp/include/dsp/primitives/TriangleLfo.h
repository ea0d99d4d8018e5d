/*
 * Moves a value in equal steps between its two limits and turns at each of them.
 */
#pragma once

namespace KV::DSP {

/// A triangle between -1 and 1. Its owner's thread.
class TriangleLfo {
public:
    // A full cycle travels 4, from -1 to 1 and back, hence the factor: 1 Hz at 48,000 Hz gives 4 /
    // 48,000 a step.
    void setFrequency(float hertz, float sampleRate) noexcept { increment = hertz * 4.0f / sampleRate; }

    /// Starts from this value, upward.
    void reset(float start) noexcept
    {
        current = start;
        direction = 1.0f;
    }

    float step() noexcept
    {
        current += increment * direction;
        if (current >= 1.0f) {
            current = 1.0f;
            direction = -1.0f;
        } else if (current <= -1.0f) {
            current = -1.0f;
            direction = 1.0f;
        }
        return current;
    }

    float value() const noexcept { return current; }

private:
    float current = 0.0f;
    float increment = 0.0f;
    float direction = 1.0f;
};

} // namespace KV::DSP

#pragma once

namespace KV::DSP {

/// How long a parameter ramp lasts: a whole number of control blocks, at least one. A plain value.
struct RampLength {
    int blocks = 1;
    /// The part of the way that one sample covers.
    float step = 1.0f;

    static RampLength of(float seconds, float sampleRate, int blockSize) noexcept
    {
        const float nearest = sampleRate * seconds / static_cast<float>(blockSize) + 0.5f;
        const int blocks = nearest >= 1.0f && nearest < 1e6f ? static_cast<int>(nearest) : 1;
        return {blocks, 1.0f / (static_cast<float>(blocks) * static_cast<float>(blockSize))};
    }
};

} // namespace KV::DSP

#pragma once

namespace KV::DSP {

/// One of the four machines of the "Vintage Digital" style. A plain value.
struct DigitalQuality {
    /// The memory holds this many seconds at the sample rate.
    double cellFactor;
    /// From 0 to 1 for a one-pole input filter from 1 to 10 kHz.
    float smoothing;
    bool readsNearestCell;
    float outputFilterScale;
};

inline constexpr DigitalQuality digitalQualities[] = {
    {0.125, 0.651f, true, 1.0f},
    {0.25, 0.1f, false, 0.4f},
    {0.5, 0.31f, false, 0.73f},
    {1.0, 1.0f, false, 1.2f},
};

} // namespace KV::DSP

#pragma once

// The echoes that a delay line's settings give, worked out without any audio. Plain values, for any thread.

#include <array>
#include <cstddef>
#include <limits>
#include <vector>

namespace KV::FXF::COMP {

inline constexpr std::size_t maxTapsPerChannel = 100000;

/// Left, then right.
template <class T>
using Stereo = std::array<T, 2>;

struct GeneratedTap {
    float timeMs;
    /// The height to draw, as a fraction of a channel's room.
    float level;
    /// Linear, before pan and mix.
    float gain;
};

using LineTaps = Stereo<std::vector<GeneratedTap>>;

/// One run of echoes. Times are in milliseconds.
struct LinePattern {
    static constexpr unsigned countAll = std::numeric_limits<unsigned>::max();

    Stereo<float> start{};
    /// What leads to an odd-numbered tap, and to an even-numbered one; the first is number 0.
    Stereo<float> oddStep{};
    Stereo<float> evenStep{};
    float oddAccent = 1.0f;
    float evenAccent = 1.0f;
    Stereo<float> startGain{1.0f, 1.0f};
    float feedback = 0.0f;
    float pan = 0.5f;
    float mix = 0.5f;
    bool pingPong = false;
    /// Later taps are drawn, but have no say in the length of the scale.
    unsigned countLimit = countAll;
};

/// Maps -72..0 dB to 0..1.
float levelOfGain(float gain);

/// What a balance control at this position (0 to 1) leaves of the first and of the second side.
Stereo<float> balance(float position);

/// Appends the run's taps, and answers the time in seconds of the last one that counts; 0 if none does.
float generateLineTaps(const LinePattern& pattern, float maxTimeMs, LineTaps& taps);

} // namespace KV::FXF::COMP

#pragma once

#include <dsp/primitives/Float4.h>

#include <array>
#include <vector>

namespace KV::DSP {

/// The two channels of the micro shifter, side by side: each a ring of 50 ms whose read head moves at its pitch ratio.
/// Within 20 ms of the write head it fades to a place 20 ms further on, and then jumps there. Its owner's thread.
class DetuneLine {
public:
    void prepare(float sampleRate);
    /// The read heads start half a ring behind.
    void reset() noexcept;

    Stereo process(Stereo input, Stereo ratio) noexcept;

private:
    /// Each ends with a copy of its first sample, for the interpolation at the last one.
    std::array<std::vector<float>, 2> samples;
    int size = 0;
    int writeIndex = 0;
    float fadeLength = 0.0f;
    Stereo readPosition{};
};

} // namespace KV::DSP

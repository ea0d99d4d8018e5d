#pragma once

#include <vector>

namespace KV::DSP {

/// One channel of the micro shifter: a ring of 50 ms whose read head moves at the pitch ratio. Within 20 ms of the
/// write head it fades to a place 20 ms further on, and then jumps there. Its owner's thread.
class DetuneLine {
public:
    void prepare(float sampleRate);
    /// The read head starts half a ring behind.
    void reset() noexcept;

    float process(float input, float ratio) noexcept;

private:
    float read(int index, float fraction) const noexcept;

    std::vector<float> samples;
    int size = 0;
    int writeIndex = 0;
    float fadeLength = 0.0f;
    float readPosition = 0.0f;
};

} // namespace KV::DSP

/*
 * Sizes the sample buffers to 50 ms plus one sample and the fades to 20 ms, then silences the
 * buffers and sets the read positions half the 50 ms from the start.
 */
#include <dsp/effects/DetuneLine.h>

#include <algorithm>
#include <cmath>

namespace KV::DSP {

void DetuneLine::prepare(float sampleRate)
{
    size = static_cast<int>(sampleRate * 0.05f);
    const float fadeLength = std::trunc(sampleRate * 0.02f);
    sizes = Int4{} + size;
    lengths = broadcast(static_cast<float>(size));
    fadeSteps = Int4{} + static_cast<int>(fadeLength);
    fadeLengths = broadcast(fadeLength);
    for (std::vector<float>& channel : samples)
        channel.resize(size + 1);
    // Runs last, because it needs the new size and buffers.
    reset();
}

void DetuneLine::reset() noexcept
{
    for (std::vector<float>& channel : samples)
        std::fill(channel.begin(), channel.end(), 0.0f);
    writeIndex = 0;
    readPosition = broadcast(static_cast<float>(size) * 0.5f);
}

} // namespace KV::DSP

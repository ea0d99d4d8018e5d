#include <dsp/effects/DetuneLine.h>

#include <algorithm>
#include <cmath>

namespace KV::DSP {

void DetuneLine::prepare(float sampleRate)
{
    size = static_cast<int>(sampleRate * 0.05f);
    fadeLength = std::trunc(sampleRate * 0.02f);
    for (std::vector<float>& channel : samples)
        channel.resize(size + 1);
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

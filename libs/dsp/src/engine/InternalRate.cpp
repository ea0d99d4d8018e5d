#include <dsp/engine/InternalRate.h>

#include <algorithm>

namespace KV::DSP {

InternalRate::InternalRate(float hostRate, int hostBlockSize)
    : factor(std::max(static_cast<int>(hostRate) / 44100, 1)),
      rate(hostRate / static_cast<float>(factor)),
      internalBlockSize(std::max(hostBlockSize / factor, 1))
{
    // Only the ratio counts, and given like this it is exact.
    down.configure(static_cast<float>(factor), 1.0f, 2, Resampler::EightPoints);
    up.configure(1.0f, static_cast<float>(factor), 2, Resampler::EightPoints);
}

void InternalRate::clear() noexcept
{
    down.clearHistory();
    up.clearHistory();
}

} // namespace KV::DSP

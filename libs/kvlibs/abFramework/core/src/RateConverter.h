#pragma once

#include <ab/IInstrument.h>

#include <dsp/core/Resampler.h>

namespace KV::AB {

/// Carries each block from the host's rate to the instrument's and back. Under the processing mutex.
class RateConverter {
public:
    RateConverter(std::uint32_t hostRate, std::uint32_t internalRate, std::uint32_t inputChannels,
                  std::uint32_t outputChannels);

    /// What the conversion adds, in host frames.
    std::uint32_t latency() const noexcept { return delay; }

    /// For the next block only.
    std::uint32_t internalFrames(std::uint32_t hostFrames) const noexcept;

    /// Sizes the instrument's blocks, fills its inputs, and answers their frames.
    std::uint32_t convertInput(const AudioBlockList& hostInputs, IInstrument& instrument, std::uint32_t hostFrames);
    void convertOutput(const AudioBlockList& instrumentOutputs, AudioBlockList& hostOutputs) noexcept;

private:
    DSP::Resampler input;
    DSP::Resampler output;
    std::uint32_t delay;
};

} // namespace KV::AB

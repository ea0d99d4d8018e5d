/*
 * Pairs two resamplers, one from the host's rate to the internal one and one back, and sizes the
 * instrument's blocks for each host block in between.
 */
#include "RateConverter.h"

#include <cmath>

namespace KV::AB {

RateConverter::RateConverter(std::uint32_t hostRate, std::uint32_t internalRate, std::uint32_t inputChannels,
                             std::uint32_t outputChannels)
{
    const auto host = static_cast<float>(hostRate);
    const auto internal = static_cast<float>(internalRate);
    input.configure(host, internal, static_cast<int>(inputChannels), DSP::Resampler::EightPoints);
    output.configure(internal, host, static_cast<int>(outputChannels), DSP::Resampler::EightPoints);
    // In host frames: the output side's latency counts internal frames and is scaled, so 4 frames
    // at 48000 make 8 at 96000. Without input channels no audio passes the input side, and its
    // latency is left out.
    delay = std::lround(output.latencySamples() * host / internal) + (inputChannels > 0 ? input.latencySamples() : 0);
}

std::uint32_t RateConverter::internalFrames(std::uint32_t hostFrames) const noexcept
{
    return input.outputFramesFor(static_cast<int>(hostFrames));
}

std::uint32_t RateConverter::convertInput(const AudioBlockList& hostInputs, IInstrument& instrument,
                                          std::uint32_t hostFrames)
{
    // Counted before `input.process` moves the time base on, and both lists are resized before
    // anything is written to them.
    const std::uint32_t frames = internalFrames(hostFrames);
    instrument.inputBlocks().resize(frames);
    instrument.outputBlocks().resize(frames);

    // Without any input channel this only moves the time base on.
    input.process(hostInputs, instrument.inputBlocks(), static_cast<int>(hostFrames));
    return frames;
}

void RateConverter::convertOutput(const AudioBlockList& instrumentOutputs, AudioBlockList& hostOutputs) noexcept
{
    output.process(instrumentOutputs, hostOutputs);
}

} // namespace KV::AB

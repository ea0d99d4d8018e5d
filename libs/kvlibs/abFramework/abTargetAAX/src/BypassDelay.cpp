/*
 * Keeps a bypassed signal as late as the latency it was prepared for, and smooths the return from
 * bypass. Each channel has a ring of `latency` samples that takes in the input, through `play`
 * while bypassed and through `listen` otherwise. `play` also notes that a full latency of delayed
 * input is still owed; `listen` then stores that part of each block and `finish` writes it over
 * the outputs, so `listen` has to run before `finish` for the same block.
 */
#include <ab/BypassDelay.h>

#include <algorithm>
#include <cstring>

namespace KV::AB {

void BypassDelay::prepare(std::uint32_t channels, std::uint32_t frames)
{
    channelCount = channels;
    latency = frames;
    rings.assign(std::size_t{channels} * frames, 0.0f);
    owed.assign(rings.size(), 0.0f);
    position = 0;
    owedFrames = 0;
}

// Hands `take` the sample from `latency` frames ago, then puts the new one in its place. Callers
// rule out a latency of 0, which would divide by zero below.
template <typename Take>
void BypassDelay::pass(const float* const* inputs, std::uint32_t frames, Take take) noexcept
{
    for (std::uint32_t channel = 0; channel < channelCount; ++channel) {
        float* const ring = &rings[std::size_t{channel} * latency];
        std::uint32_t oldest = position;
        for (std::uint32_t frame = 0; frame < frames; ++frame) {
            // Read before `take` runs, since that may write to an output sharing this buffer.
            const float incoming = inputs[channel][frame];
            take(channel, frame, ring[oldest]);
            ring[oldest] = incoming;
            oldest = oldest + 1 == latency ? 0 : oldest + 1;
        }
    }
    position = (position + frames % latency) % latency;
}

void BypassDelay::play(const float* const* inputs, float* const* outputs, std::uint32_t outputCount,
                       std::uint32_t frames) noexcept
{
    const std::uint32_t fed = std::min(channelCount, outputCount);
    if (latency == 0) {
        for (std::uint32_t channel = 0; channel < fed; ++channel)
            std::memmove(outputs[channel], inputs[channel], frames * sizeof(float));
    } else {
        pass(inputs, frames, [outputs](std::uint32_t channel, std::uint32_t frame, float delayed) {
            outputs[channel][frame] = delayed;
        });
    }
    // Surplus outputs repeat the fed ones in turn: with one input and two outputs, output 1 copies
    // output 0.
    for (std::uint32_t channel = fed; channel < outputCount; ++channel) {
        if (fed > 0)
            std::copy_n(outputs[channel % fed], frames, outputs[channel]);
        else
            std::fill_n(outputs[channel], frames, 0.0f);
    }
    owedFrames = latency;
}

void BypassDelay::listen(const float* const* inputs, std::uint32_t frames) noexcept
{
    if (latency == 0)
        return;
    pass(inputs, frames, [this](std::uint32_t channel, std::uint32_t frame, float delayed) {
        if (frame < owedFrames)
            owed[std::size_t{channel} * latency + frame] = delayed;
    });
}

void BypassDelay::finish(float* const* outputs, std::uint32_t outputCount, std::uint32_t frames) noexcept
{
    // With a latency of 100 and blocks of 64, the first block replaces 64 frames, the second 36,
    // and later ones none.
    const std::uint32_t played = std::min(owedFrames, frames);
    if (played == 0 || channelCount == 0)
        return;
    for (std::uint32_t channel = 0; channel < outputCount; ++channel)
        std::copy_n(&owed[std::size_t{channel % channelCount} * latency], played, outputs[channel]);
    owedFrames -= played;
}

} // namespace KV::AB

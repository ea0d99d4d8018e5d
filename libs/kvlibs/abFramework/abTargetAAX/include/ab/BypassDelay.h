#pragma once

#include <cstdint>
#include <vector>

namespace KV::AB {

/// The input as an instance plays it while the host bypasses it: as late as the latency that the instance reports, so
/// that a host that makes up for that latency hears the bypassed sound in the frames where it hears the processed one.
/// It takes the input of every block, bypassed or not, so that a switch either way neither drops nor repeats a frame:
/// once the bypass ends, the delayed input plays on for as long as the latency, until the processed sound of what came
/// after the bypass arrives.
///
/// `prepare` allocates, under the instance's processing mutex; the rest belongs to the audio thread. The channel tables
/// are the host's, and an output may be the very buffer of its input.
class BypassDelay {
public:
    /// For the input channels that feed an output; a delay of `frames`, silent until it has heard as much input.
    void prepare(std::uint32_t channels, std::uint32_t frames);

    /// While bypassed: output k plays input channel k modulo the channels.
    void play(const float* const* inputs, float* const* outputs, std::uint32_t outputCount,
              std::uint32_t frames) noexcept;

    /// While processing, before the block is processed: hears its input.
    void listen(const float* const* inputs, std::uint32_t frames) noexcept;

    /// After the block is processed: plays what is still owed since the bypass ended over the start of the block.
    void finish(float* const* outputs, std::uint32_t outputCount, std::uint32_t frames) noexcept;

private:
    /// Puts the frames through each channel's ring, and hands each frame that leaves it to `take` (channel, frame,
    /// sample). The input's frame is read first, so that `take` may write over it.
    template <typename Take>
    void pass(const float* const* inputs, std::uint32_t frames, Take take) noexcept;

    std::uint32_t channelCount = 0;
    std::uint32_t latency = 0;
    /// The last `latency` input frames of each channel, oldest at `position`.
    std::vector<float> rings;
    std::uint32_t position = 0;
    /// Of the frames that the delay has put out since the bypass ended, those that are still to be played.
    std::vector<float> owed;
    std::uint32_t owedFrames = 0;
};

} // namespace KV::AB

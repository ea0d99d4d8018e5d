#pragma once

#include <ab/ChannelLayout.h>
#include <ab/TimingMarks.h>

#include <bitset>
#include <cstdint>
#include <vector>

namespace KV::GP {
class Stream;
}

namespace KV::AB {

/// What is known about one channel of a block besides its samples.
struct ChannelState {
    /// Every sample of the channel, while `constant` is set and nobody writes.
    float value = 0.0f;
    bool constant = false;
    /// How many writers are filling the channel right now.
    std::int32_t writers = 0;
};

/// The read-only view of a block of float channels; see `AudioBlock`. One thread at a time.
class ConstAudioBlock {
public:
    static constexpr std::uint32_t maxChannels = 512;
    using ChannelMask = std::bitset<maxChannels>;

    virtual ~ConstAudioBlock() = default;
    ConstAudioBlock(const ConstAudioBlock&) = delete;
    ConstAudioBlock& operator=(const ConstAudioBlock&) = delete;

    std::uint32_t channelCount() const noexcept { return static_cast<std::uint32_t>(states.size()); }
    ChannelLayout layout() const noexcept { return channelLayout; }

    /// The frames that are valid, of the `capacity` that each channel has room for.
    std::uint32_t frameCount() const noexcept { return validFrames; }
    std::uint32_t capacity() const noexcept { return frameCapacity; }

    /// The position of the first frame, against which the timing marks are measured.
    std::int32_t startFrame() const noexcept { return firstFrame; }
    const TimingMarks& timingMarks() const noexcept { return marks; }

    /// The table of channel pointers; null when the block has no channels.
    const float* const* channels() const noexcept { return table; }

    /// Null in a block without capacity. The index must be below `channelCount`.
    const float* channel(std::uint32_t index) const noexcept { return table[index]; }
    const ChannelState& channelState(std::uint32_t index) const noexcept { return states[index]; }

    /// An inactive channel is silence, whatever its buffer holds, and every copy skips it.
    const ChannelMask& inactiveChannels() const noexcept { return inactiveMask; }
    bool isAllInactive() const noexcept { return allInactive; }

    /// Neither all-inactive nor without a channel table.
    bool hasAudio() const noexcept { return !allInactive && table != nullptr; }

    /// The block has audio, has this channel, and has not marked it inactive.
    bool isChannelActive(std::uint32_t index) const noexcept
    {
        return hasAudio() && index < channelCount() && !inactiveMask[index];
    }

    /// Bound to the host's input buffers, which are not ours to write.
    bool isInput() const noexcept { return input; }

    /// Writes a version, the frame count, the channel count and the samples, channel after channel.
    void writeTo(GP::Stream& stream) const;

protected:
    ConstAudioBlock() = default;

    static constexpr std::uint32_t streamVersion = 1;

    std::vector<ChannelState> states;
    float* const* table = nullptr;
    ChannelMask inactiveMask;
    ChannelLayout channelLayout = ChannelLayout::None;
    bool input = false;
    bool allInactive = false;
    std::uint32_t frameCapacity = 0;
    std::uint32_t validFrames = 0;
    std::int32_t firstFrame = 0;
    TimingMarks marks;
};

} // namespace KV::AB

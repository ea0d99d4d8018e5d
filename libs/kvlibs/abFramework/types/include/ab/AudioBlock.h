#pragma once

#include <ab/ConstAudioBlock.h>

#include <memory>

namespace KV::AB {

/// A block of up to 512 float channels, either in buffers of its own or bound to the host's for one call. One thread
/// at a time; the operations marked noexcept take no memory.
class AudioBlock : public ConstAudioBlock {
public:
    enum class Direction { Input, Output };

    static constexpr std::size_t bufferAlignment = 32;

    AudioBlock() = default;
    AudioBlock(ChannelLayout layout, std::uint32_t frames);

    /// Replaces the buffers with silent ones of the block's own. Throws `std::length_error` beyond `maxChannels`.
    void allocate(std::uint32_t channels, std::uint32_t frames);

    /// Frees the block's own buffers with its channels, or lets go of the host's and keeps the channel count.
    void release() noexcept;

    /// Sets the frame count. Allocates anew, losing the samples, only for more channels or frames than there is room
    /// for.
    void resize(std::uint32_t channels, std::uint32_t frames);

    /// Uses the next `channelCount` pointers of the host's table in place of any buffers of the block's own.
    void bind(float* const* hostChannels, std::uint32_t frames, Direction direction) noexcept;

    bool ownsBuffers() const noexcept { return table != nullptr && table == ownTable.data(); }

    /// Copies the active channels that both blocks have, and the timing marks; the frame count grows to cover the copy.
    /// Frames that either block has no room for are left out. A source without audio makes this block all-inactive.
    void copyFrames(const ConstAudioBlock& source, std::uint32_t destinationOffset, std::uint32_t sourceOffset,
                    std::uint32_t count) noexcept;

    /// Reads what `writeTo` wrote; another version leaves the samples as they are. False, with the block unchanged,
    /// when the stream announces more than `maxChannels` or more samples than it has left.
    bool readFrom(GP::Stream& stream);

    /// Takes a channel for writing: counts the writer and clears the constant mark.
    float* beginWrite(std::uint32_t index) noexcept;
    void endWrite(std::uint32_t index) noexcept { --states[index].writers; }

    /// Fills a channel with one value and marks it constant.
    void setConstant(std::uint32_t index, float value) noexcept;

    /// Also flags the block all-inactive when the mask covers every channel, and clears that flag otherwise.
    void setInactiveChannels(const ChannelMask& mask) noexcept;
    void setAllInactive(bool inactive) noexcept { allInactive = inactive; }

    void setStartFrame(std::int32_t frame) noexcept { firstFrame = frame; }

    using ConstAudioBlock::timingMarks;
    TimingMarks& timingMarks() noexcept { return marks; }

private:
    struct AlignedDelete {
        void operator()(float* samples) const noexcept;
    };

    void clearChannelStates() noexcept;
    void copyChannel(const ConstAudioBlock& source, std::uint32_t index, std::uint32_t destinationOffset,
                     std::uint32_t sourceOffset, std::uint32_t count) noexcept;

    std::unique_ptr<float[], AlignedDelete> ownSamples;
    std::vector<float*> ownTable;
};

} // namespace KV::AB

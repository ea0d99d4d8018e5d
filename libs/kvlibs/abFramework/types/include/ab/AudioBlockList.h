#pragma once

#include <ab/AudioBlock.h>

#include <memory>
#include <vector>

namespace KV::AB {

/// The blocks on one side of an instrument, one for each pin, and the frames that they hold. One thread at a time.
class AudioBlockList {
public:
    std::size_t size() const noexcept { return blocks.size(); }
    bool empty() const noexcept { return blocks.empty(); }
    AudioBlock& operator[](std::size_t index) noexcept { return *blocks[index]; }
    const AudioBlock& operator[](std::size_t index) const noexcept { return *blocks[index]; }

    std::uint32_t frameCount() const noexcept { return validFrames; }

    /// The channels of all blocks together.
    std::uint32_t channelCount() const noexcept;

    /// Appends a block without frames.
    AudioBlock& add(ChannelLayout layout);
    void clear() noexcept;

    /// Gives the list and every block this frame count; a block that has no room for it allocates.
    void resize(std::uint32_t frames);

    /// Deals the host's channel pointers out to the blocks in order.
    void bind(float* const* hostChannels, std::uint32_t frames, AudioBlock::Direction direction) noexcept;

private:
    std::vector<std::unique_ptr<AudioBlock>> blocks;
    std::uint32_t validFrames = 0;
};

} // namespace KV::AB

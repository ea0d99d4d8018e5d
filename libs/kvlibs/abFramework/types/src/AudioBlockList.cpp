/*
 * Treats several blocks as one run of channels, passing frame counts and host pointers on to each
 * in list order.
 */
#include <ab/AudioBlockList.h>

namespace KV::AB {

std::uint32_t AudioBlockList::channelCount() const noexcept
{
    std::uint32_t count = 0;
    for (const auto& block : blocks)
        count += block->channelCount();
    return count;
}

AudioBlock& AudioBlockList::add(ChannelLayout layout)
{
    // Each block has its own heap allocation, so the returned reference survives later additions.
    return *blocks.emplace_back(std::make_unique<AudioBlock>(layout, 0));
}

void AudioBlockList::clear() noexcept
{
    blocks.clear();
    validFrames = 0;
}

void AudioBlockList::resize(std::uint32_t frames)
{
    for (const auto& block : blocks)
        block->resize(block->channelCount(), frames);
    validFrames = frames;
}

void AudioBlockList::bind(float* const* hostChannels, std::uint32_t frames, AudioBlock::Direction direction) noexcept
{
    for (const auto& block : blocks) {
        block->bind(hostChannels, frames, direction);
        // After a stereo block, the next block starts at the host's third pointer.
        hostChannels += block->channelCount();
    }
    validFrames = frames;
}

} // namespace KV::AB

/*
 * Saves a block's valid frames as a flat stream and rebuilds the block from it, checking the
 * announced size before allocating.
 */
#include <ab/AudioBlock.h>

#include <gp/Stream.h>

namespace KV::AB {

void ConstAudioBlock::writeTo(GP::Stream& stream) const
{
    stream.writeUInt32(streamVersion);
    stream.writeUInt32(validFrames);
    stream.writeUInt32(channelCount());
    for (std::uint32_t index = 0; index < channelCount(); ++index) {
        // Without a table, zeros keep the stream as long as its header says.
        for (std::uint32_t frame = 0; frame < validFrames; ++frame)
            stream.writeFloat(table != nullptr ? table[index][frame] : 0.0f);
    }
}

bool AudioBlock::readFrom(GP::Stream& stream)
{
    if (stream.readUInt32() != streamVersion) {
        // Only the version word has been consumed here.
        clearChannelStates();
        return true;
    }

    const std::uint32_t frames = stream.readUInt32();
    const std::uint32_t channels = stream.readUInt32();
    // Up to 512 channels the product stays below 2^43; a larger count, which could wrap it, is
    // rejected by the first test.
    const std::uint64_t bytes = std::uint64_t{frames} * channels * sizeof(float);
    if (channels > maxChannels || bytes > stream.getStorage()->getRemaining())
        return false;

    if (channels != channelCount())
        channelLayout = channelCountToChannelLayout(channels);
    allocate(channels, frames);
    for (std::uint32_t index = 0; index < channels; ++index) {
        for (std::uint32_t frame = 0; frame < frames; ++frame)
            table[index][frame] = stream.readFloat();
    }
    return true;
}

} // namespace KV::AB

/*
 * Holds sampled audio with its rate, and stores the rate before the audio.
 */
#include <kv-sound/items/AudioSampleItem.h>

namespace KV::SOUND {

AudioSampleItem::AudioSampleItem(const AudioSampleItem& other) : ItemClass(other), sampleRate(other.sampleRate)
{
    // The frames need room of the same shape before they can be copied into it.
    audio.resize(other.audio.channelCount(), other.audio.frameCount());
    audio.copyFrames(other.audio, 0, 0, other.audio.frameCount());
}

void AudioSampleItem::getProperties(PropertyList& list) const
{
    list.add("sample-rate", sampleRate);
    list.add("num-samples", audio.frameCount());
    list.add("num-channels", audio.channelCount());
}

Status AudioSampleItem::writeFields(GP::Stream& stream, WriteContext&)
{
    stream.writeUInt32(sampleRate);
    audio.writeTo(stream);
    return Status::ok;
}

Status AudioSampleItem::readFields(GP::Stream& stream, ReadContext& context, std::uint32_t)
{
    // Channels take memory even without frames, and then cost the file nothing.
    constexpr std::uint64_t bytesPerChannel = 64;
    sampleRate = stream.readUInt32();
    // The channel count is known only once the audio is read, so it is charged afterwards: two
    // channels cost 2 * 64 = 128 bytes. Going over the budget fails the item even though its audio
    // was read.
    return audio.readFrom(stream) && context.spend(audio.channelCount() * bytesPerChannel) ? Status::ok
                                                                                           : Status::notSupported;
}

} // namespace KV::SOUND

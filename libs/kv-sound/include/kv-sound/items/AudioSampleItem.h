#pragma once

#include <kv-sound/ItemClass.h>

#include <ab/AudioBlock.h>

namespace KV::SOUND {

/// Holds audio samples. One thread at a time.
class AudioSampleItem : public ItemClass<AudioSampleItem, Item, ItemType::audioSampleItem> {
public:
    static constexpr std::string_view className = "AudioSampleItem";

    AudioSampleItem() = default;
    AudioSampleItem(const AudioSampleItem& other);

    void getProperties(PropertyList& list) const override;

    std::uint32_t sampleRate = 0;
    AB::AudioBlock audio;

private:
    friend ItemClass;

    Status writeFields(GP::Stream& stream, WriteContext& context);
    Status readFields(GP::Stream& stream, ReadContext& context, std::uint32_t version);
};

} // namespace KV::SOUND

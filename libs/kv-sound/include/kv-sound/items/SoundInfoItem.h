#pragma once

#include <kv-sound/ItemClass.h>
#include <kv-sound/SoundInfoData.h>

namespace KV::SOUND {

/// Holds the description of a preset or a module. One thread at a time.
class SoundInfoItem : public ItemClass<SoundInfoItem, Item, ItemType::soundInfoItem> {
public:
    static constexpr std::string_view className = "SoundInfoItem";

    void getProperties(PropertyList& list) const override;
    void setProperties(const PropertyList& list) override;

    SoundInfoData data;

private:
    friend ItemClass;

    Status writeFields(GP::Stream& stream, WriteContext& context);
    Status readFields(GP::Stream& stream, ReadContext& context, std::uint32_t version);
};

} // namespace KV::SOUND

#pragma once

#include <kv-sound/ItemClass.h>
#include <kv-sound/PresetChunk.h>

namespace KV::SOUND {

/// Holds the plug-in's state inside a preset. One thread at a time.
class PresetChunkItem : public ItemClass<PresetChunkItem, Item, ItemType::presetChunkItem> {
public:
    static constexpr std::string_view className = "PresetChunkItem";

    void getProperties(PropertyList& list) const override;

    PresetChunk chunk;

private:
    friend ItemClass;

    Status writeFields(GP::Stream& stream, WriteContext& context);
    Status readFields(GP::Stream& stream, ReadContext& context, std::uint32_t version);
};

} // namespace KV::SOUND

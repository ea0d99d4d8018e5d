#pragma once

#include <kv-sound/BinaryChunk.h>
#include <kv-sound/ItemClass.h>

namespace KV::SOUND {

/// Holds opaque bytes. One thread at a time.
class BinaryChunkItem : public ItemClass<BinaryChunkItem, Item, ItemType::binaryChunkItem> {
public:
    static constexpr std::string_view className = "BinaryChunkItem";

    void getProperties(PropertyList& list) const override;

    BinaryChunk chunk;

private:
    friend ItemClass;

    Status writeFields(GP::Stream& stream, WriteContext& context);
    Status readFields(GP::Stream& stream, ReadContext& context, std::uint32_t version);
};

} // namespace KV::SOUND

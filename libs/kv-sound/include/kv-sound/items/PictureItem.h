#pragma once

#include <kv-sound/items/BinaryChunkItem.h>

namespace KV::SOUND {

/// A binary chunk that is a picture. One thread at a time.
class PictureItem : public ItemClass<PictureItem, BinaryChunkItem, ItemType::pictureItem> {
public:
    static constexpr std::string_view className = "PictureItem";

    void getProperties(PropertyList& list) const override;

    std::int32_t pictureType = 0;
    std::string fileName; ///< A path, in UTF-8.

private:
    static constexpr std::uint32_t bodyVersion = 2;
    static constexpr std::uint32_t oldestBodyVersion = 0;

    friend ItemClass;

    Status writeFields(GP::Stream& stream, WriteContext& context);
    Status readFields(GP::Stream& stream, ReadContext& context, std::uint32_t version);
};

} // namespace KV::SOUND

#pragma once

#include <kv-sound/BinaryChunk.h>
#include <kv-sound/items/ChunkItem.h>

namespace KV::SOUND {

/// Holds opaque bytes. One thread at a time.
class BinaryChunkItem : public ChunkItem<BinaryChunkItem, BinaryChunk, ItemType::binaryChunkItem> {
public:
    static constexpr std::string_view className = "BinaryChunkItem";
};

} // namespace KV::SOUND

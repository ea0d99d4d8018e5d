#pragma once

#include <kv-sound/PresetChunk.h>
#include <kv-sound/items/ChunkItem.h>

namespace KV::SOUND {

/// Holds the plug-in's state inside a preset. One thread at a time.
class PresetChunkItem : public ChunkItem<PresetChunkItem, PresetChunk, ItemType::presetChunkItem> {
public:
    static constexpr std::string_view className = "PresetChunkItem";
};

} // namespace KV::SOUND

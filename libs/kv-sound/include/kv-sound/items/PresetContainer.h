#pragma once

#include <kv-sound/ItemClass.h>

namespace KV::SOUND {

/// Holds presets, under keys from 100 on. One thread at a time.
class PresetContainer : public ItemClass<PresetContainer, Item, ItemType::presetContainer> {
public:
    static constexpr std::string_view className = "PresetContainer";

    bool addChild(std::unique_ptr<Item>&& child) override;
    std::uint32_t presetCount() const noexcept { return childCount(); }
    Item* createPreset();
};

} // namespace KV::SOUND

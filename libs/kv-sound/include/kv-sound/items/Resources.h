#pragma once

#include <kv-sound/ItemClass.h>

namespace KV::SOUND {

/// Sorts samples, pictures and other binaries into three groups. One thread at a time.
class Resources : public ItemClass<Resources, Item, ItemType::resources> {
public:
    static constexpr std::string_view className = "Resources";

    static constexpr std::uint32_t samplesKey = 100;
    static constexpr std::uint32_t picturesKey = 101;
    static constexpr std::uint32_t genericBinariesKey = 102;

    Resources();

    /// A missing group counts as empty.
    void getProperties(PropertyList& list) const override;

    /// Hands the child to the group for its class, and refuses one that belongs in none.
    bool addChild(std::unique_ptr<Item>&& child) override;
};

} // namespace KV::SOUND

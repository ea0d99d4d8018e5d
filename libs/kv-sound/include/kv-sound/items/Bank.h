#pragma once

#include <kv-sound/ItemClass.h>

namespace KV::SOUND {

/// A named group of presets, which it keeps in a PresetContainer. One thread at a time.
class Bank : public ItemClass<Bank, Item, ItemType::bank> {
public:
    static constexpr std::string_view className = "Bank";

    static constexpr std::uint32_t presetContainerKey = 0;

    Bank();

    void getProperties(PropertyList& list) const override;
    void setProperties(const PropertyList& list) override;

    /// Takes only presets, and hands them to its container.
    bool addChild(std::unique_ptr<Item>&& child) override;

    /// Null if the bank has no container.
    Item* createPreset();

    std::string bankName;

private:
    friend ItemClass;

    Status writeFields(GP::Stream& stream, WriteContext& context);
    Status readFields(GP::Stream& stream, ReadContext& context, std::uint32_t version);
};

} // namespace KV::SOUND

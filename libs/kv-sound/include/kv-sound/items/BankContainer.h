#pragma once

#include <kv-sound/ItemClass.h>

namespace KV::SOUND {

/// Holds banks, under keys from 100 on. One thread at a time.
class BankContainer : public ItemClass<BankContainer, Item, ItemType::bankContainer> {
public:
    static constexpr std::string_view className = "BankContainer";

    bool addChild(std::unique_ptr<Item>&& child) override;
    Item* createBank();

    std::uint32_t containerValue = 0xFFFFFFFF;

private:
    friend ItemClass;

    Status writeFields(GP::Stream& stream, WriteContext& context);
    Status readFields(GP::Stream& stream, ReadContext& context, std::uint32_t version);
};

} // namespace KV::SOUND

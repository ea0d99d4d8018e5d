#pragma once

#include <kv-sound/ItemClass.h>

namespace KV::SOUND {

/// A named group of modules. One thread at a time.
class ModuleBank : public ItemClass<ModuleBank, Item, ItemType::moduleBank> {
public:
    static constexpr std::string_view className = "ModuleBank";

    /// Takes only modules.
    bool addChild(std::unique_ptr<Item>&& child) override;

    std::string bankName;

private:
    friend ItemClass;

    Status writeFields(GP::Stream& stream, WriteContext& context);
    Status readFields(GP::Stream& stream, ReadContext& context, std::uint32_t version);
};

} // namespace KV::SOUND

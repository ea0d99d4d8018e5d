#pragma once

#include <kv-sound/ItemClass.h>

namespace KV::SOUND {

/// Refers to a resource of the same container. One thread at a time.
class InternalResourceReferenceItem
    : public ItemClass<InternalResourceReferenceItem, Item, ItemType::internalResourceReferenceItem> {
public:
    static constexpr std::string_view className = "InternalResourceReferenceItem";

    void getProperties(PropertyList& list) const override;
    void setProperties(const PropertyList& list) override;

    std::int32_t resourceType = 0;
    std::uint32_t refId = 0xFFFFFFFF;

private:
    friend ItemClass;

    Status writeFields(GP::Stream& stream, WriteContext& context);
    Status readFields(GP::Stream& stream, ReadContext& context, std::uint32_t version);
};

} // namespace KV::SOUND

#pragma once

#include <kv-sound/ExternalReference.h>
#include <kv-sound/ItemClass.h>

namespace KV::SOUND {

/// Refers to content outside the container. One thread at a time.
class ExternalFileReference : public ItemClass<ExternalFileReference, Item, ItemType::externalFileReference> {
public:
    static constexpr std::string_view className = "ExternalFileReference";

    void getProperties(PropertyList& list) const override;

    ExternalReference reference;

private:
    friend ItemClass;

    Status writeFields(GP::Stream& stream, WriteContext& context);
    Status readFields(GP::Stream& stream, ReadContext& context, std::uint32_t version);
};

} // namespace KV::SOUND

/*
 * Points to a resource by a signed type and an unsigned id, stored as two u32 words.
 */
#include <kv-sound/items/InternalResourceReferenceItem.h>

namespace KV::SOUND {

void InternalResourceReferenceItem::getProperties(PropertyList& list) const
{
    list.add("resource-type", resourceType);
    list.add("ref-id", refId);
}

void InternalResourceReferenceItem::setProperties(const PropertyList& list)
{
    // The lookup works on an unsigned value, so the type goes through a copy that starts from the
    // present one. The casts keep the bits: -1 becomes 0xFFFFFFFF and then -1 again.
    auto type = static_cast<std::uint32_t>(resourceType);
    findUIntProperty(list, "resource-type", type);
    resourceType = static_cast<std::int32_t>(type);
    findUIntProperty(list, "ref-id", refId);
}

Status InternalResourceReferenceItem::writeFields(GP::Stream& stream, WriteContext&)
{
    stream.writeUInt32(static_cast<std::uint32_t>(resourceType));
    stream.writeUInt32(refId);
    return Status::ok;
}

Status InternalResourceReferenceItem::readFields(GP::Stream& stream, ReadContext&, std::uint32_t)
{
    resourceType = static_cast<std::int32_t>(stream.readUInt32());
    refId = stream.readUInt32();
    return Status::ok;
}

} // namespace KV::SOUND

/*
 * Wraps a file reference as an item's body, and turns a reference that cannot be written or read
 * into `notSupported`.
 */
#include <kv-sound/items/ExternalFileReference.h>

namespace KV::SOUND {

void ExternalFileReference::getProperties(PropertyList& list) const
{
    list.add("value", reference.toText());
}

Status ExternalFileReference::writeFields(GP::Stream& stream, WriteContext&)
{
    return reference.write(stream) ? Status::ok : Status::notSupported;
}

Status ExternalFileReference::readFields(GP::Stream& stream, ReadContext&, std::uint32_t)
{
    return reference.read(stream) ? Status::ok : Status::notSupported;
}

} // namespace KV::SOUND

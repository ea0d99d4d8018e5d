/*
 * Stores a preset's chunk as an item's body, in the layout shared with BinaryChunkItem; a chunk
 * that cannot be read or written gives `notSupported`.
 */
#include <kv-sound/items/PresetChunkItem.h>

#include "ChunkFields.h"

namespace KV::SOUND {

void PresetChunkItem::getProperties(PropertyList& list) const
{
    addChunkProperties(list, *this, chunk);
}

Status PresetChunkItem::writeFields(GP::Stream& stream, WriteContext&)
{
    return writeChunkFields(stream, chunk);
}

Status PresetChunkItem::readFields(GP::Stream& stream, ReadContext&, std::uint32_t)
{
    return readChunkFields(stream, chunk);
}

} // namespace KV::SOUND

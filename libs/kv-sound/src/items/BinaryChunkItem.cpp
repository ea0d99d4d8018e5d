/*
 * Stores a binary chunk as an item's body, through the helpers shared with PresetChunkItem, so a
 * change to the layout there affects both.
 */
#include <kv-sound/items/BinaryChunkItem.h>

#include "ChunkFields.h"

namespace KV::SOUND {

void BinaryChunkItem::getProperties(PropertyList& list) const
{
    addChunkProperties(list, *this, chunk);
}

Status BinaryChunkItem::writeFields(GP::Stream& stream, WriteContext&)
{
    return writeChunkFields(stream, chunk);
}

Status BinaryChunkItem::readFields(GP::Stream& stream, ReadContext&, std::uint32_t)
{
    return readChunkFields(stream, chunk);
}

} // namespace KV::SOUND

#pragma once

#include <kv-sound/BinaryChunk.h>
#include <kv-sound/Item.h>

// The body that the two chunk items share: the chunk, then a word without meaning.

namespace KV::SOUND {

inline Status writeChunkFields(GP::Stream& stream, BinaryChunk& chunk)
{
    if (!chunk.write(stream))
        return Status::notSupported;
    stream.writeUInt32(0);
    return Status::ok;
}

inline Status readChunkFields(GP::Stream& stream, BinaryChunk& chunk)
{
    if (!chunk.read(stream))
        return Status::notSupported;
    stream.readUInt32();
    return Status::ok;
}

inline void addChunkProperties(PropertyList& list, const Item& item, const BinaryChunk& chunk)
{
    if (!item.bodyNotLoaded())
        list.add("binary-chunk-size", chunk.size());
}

} // namespace KV::SOUND

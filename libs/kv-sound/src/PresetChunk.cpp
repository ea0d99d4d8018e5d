/*
 * Puts a version number before the BinaryChunk encoding and a trailing number after it; reading
 * insists on the version and keeps the trailer as found.
 */
#include <kv-sound/PresetChunk.h>

#include "Streams.h"

namespace KV::SOUND {

bool PresetChunk::write(GP::Stream& stream)
{
    stream.writeUInt32(recordVersion);
    if (!BinaryChunk::write(stream))
        return false;
    stream.writeUInt32(trailer);
    return true;
}

bool PresetChunk::read(GP::Stream& stream)
{
    if (stream.readUInt32() != recordVersion || !BinaryChunk::read(stream))
        return false;
    trailer = stream.readUInt32();
    return true;
}

} // namespace KV::SOUND

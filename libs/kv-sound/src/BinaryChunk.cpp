/*
 * Holds a chunk's content either as bytes in memory or as a deferred writer that runs when the
 * chunk is written out.
 */
#include <kv-sound/BinaryChunk.h>

#include "Streams.h"

#include <kv-sound/StreamSizePatcher.h>

namespace KV::SOUND {

bool BinaryChunk::setWriter(ChunkWriter writer, bool deferred)
{
    if (deferred) {
        bytes.reset();
        deferredWriter = std::move(writer);
        return true;
    }

    BufferWriter stream;
    // Nothing is replaced until the writer has succeeded, so a failure leaves the former content
    // as it was.
    if (!writer || !writer(stream) || !isUsable(stream))
        return false;
    const auto written = stream.written();
    bytes.emplace(written.begin(), written.end());
    deferredWriter = nullptr;
    return true;
}

bool BinaryChunk::readInto(const ChunkReader& reader)
{
    if (!bytes || !reader)
        return false;
    SpanReader stream(*bytes);
    return reader(stream);
}

bool BinaryChunk::write(GP::Stream& stream)
{
    stream.writeUInt32(recordVersion);
    if (!deferredWriter) {
        stream.writeUInt64(size());
        if (bytes)
            writeBytes(stream, *bytes);
        return true;
    }

    // The length is unknown until the writer has run, so a zero is written first, in the place the
    // patcher is to fill.
    const StreamSizePatcher patcher(stream, StreamSizePatcher::Counts::whatFollows);
    stream.writeUInt64(0);
    if (!deferredWriter(stream))
        return false;
    deferredWriter = nullptr;
    return true;
}

bool BinaryChunk::read(GP::Stream& stream)
{
    if (stream.readUInt32() != recordVersion)
        return false;
    const std::uint64_t count = stream.readUInt64();
    bytes = count > 0 ? attempt([&] { return readBytes(stream, count); }) : std::nullopt;
    deferredWriter = nullptr;
    // A stored length of 0 leaves no bytes at all, and readInto() then answers false.
    return size() == count;
}

} // namespace KV::SOUND

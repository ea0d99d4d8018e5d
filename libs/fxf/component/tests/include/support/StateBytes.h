#pragma once

// Saved states as plain bytes, which a test can cut and damage.

#include <fxf/component/Component.h>
#include <gp/MemoryStream.h>

#include <vector>

namespace support {

using Bytes = std::vector<std::uint8_t>;

/// What `write` puts into a stream.
template <typename Write>
Bytes bytesWritten(Write write)
{
    KV::GP::MemoryStream stream;
    stream.getMemoryStorage().open(KV::GP::StorageMode::ReadWrite, 256, 1.0f);
    write(stream);
    const auto data = stream.getMemoryStorage().getData();
    return {data.begin(), data.end()};
}

/// What `read` makes of a stream that holds these bytes.
template <typename Read>
bool readFrom(const Bytes& bytes, Read read)
{
    KV::GP::MemoryStream stream;
    stream.getMemoryStorage().attach(KV::GP::StorageMode::Read, bytes.data(), bytes.size());
    return read(stream);
}

inline Bytes chunkOf(KV::FXF::COMP::Component& component, KV::FXF::ChunkType type = KV::FXF::ChunkType::Project)
{
    return bytesWritten([&](auto& stream) { component.getChunk(stream, type); });
}

inline bool loadChunk(KV::FXF::COMP::Component& component, const Bytes& bytes,
                      KV::FXF::ChunkType type = KV::FXF::ChunkType::Project)
{
    return readFrom(bytes, [&](auto& stream) { return component.setChunk(stream, type); });
}

} // namespace support

#pragma once

#include <gp/Stream.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace KV::SOUND {

using ChunkWriter = std::function<bool(GP::Stream&)>;
using ChunkReader = std::function<bool(GP::Stream&)>;

/// Opaque bytes inside an item. It is empty, holds its bytes, or holds a writer that will produce them. One thread at a
/// time.
class BinaryChunk {
public:
    BinaryChunk() = default;
    /// Copies the bytes, but not a deferred writer.
    BinaryChunk(const BinaryChunk& other) : bytes(other.bytes) {}
    BinaryChunk& operator=(const BinaryChunk&) = delete;
    virtual ~BinaryChunk() = default;

    /// Immediate: the chunk takes what the writer writes now; if the writer fails, the chunk stays as it was.
    /// Deferred: the chunk drops its bytes, and the writer runs in their place at the next successful write().
    bool setWriter(ChunkWriter writer, bool deferred);

    /// Runs the reader on a stream that starts and ends with the chunk's bytes; false if the chunk holds none.
    bool readInto(const ChunkReader& reader);

    std::uint64_t size() const noexcept { return bytes ? bytes->size() : 0; }

    virtual bool write(GP::Stream& stream);
    virtual bool read(GP::Stream& stream);

private:
    std::optional<std::vector<std::uint8_t>> bytes;
    ChunkWriter deferredWriter;
};

} // namespace KV::SOUND

#pragma once

#include <gp/ResourceTracker.h>

#include <cstddef>
#include <mutex>

namespace KV::GP::DETAIL {

/// A pool of blocks of one size, aligned to 8 bytes, that gives back every emptied chunk but its first. Any thread but
/// the audio thread: it locks.
class RegularAllocatorBase {
public:
    /// Of every block, in bytes.
    static constexpr std::size_t alignment = sizeof(void*);

    virtual ~RegularAllocatorBase() = default;

    void* allocate();

    /// Does nothing for null.
    void deallocate(void* object);

    /// Gives back the first chunk too, if none of its blocks is in use.
    void releaseIdleChunk();

    std::size_t getBytesHeld() const;

protected:
    constexpr RegularAllocatorBase(std::size_t objectSize, std::size_t blocksPerChunk)
        : stride((blockHeader + objectSize + blockHeader - 1) / blockHeader * blockHeader),
          baseBlockCount(blocksPerChunk),
          currentBlockCount(blocksPerChunk)
    {
    }

    /// Throws std::bad_alloc when there is no memory.
    virtual void* allocateChunk(std::size_t bytes) = 0;
    virtual void releaseChunk(void* chunk) = 0;

private:
    struct Chunk;
    struct Links {
        Chunk* previous = nullptr;
        Chunk* next = nullptr;
    };
    struct ChunkList {
        void append(Chunk* chunk, Links Chunk::*links) noexcept;
        void remove(Chunk* chunk, Links Chunk::*links) noexcept;

        Chunk* first = nullptr;
        Chunk* last = nullptr;
    };

    static constexpr std::size_t blockHeader = sizeof(void*);

    std::size_t chunkBytes(std::size_t blockCount) const noexcept;
    void addChunk();
    void removeChunk(Chunk* chunk);

    std::size_t stride;
    std::size_t baseBlockCount;
    std::size_t currentBlockCount;
    std::size_t bytesHeld = 0;
    ChunkList allChunks;
    ChunkList chunksWithRoom;
    TUResourceTracker tracker{"gp"};
    mutable std::recursive_mutex mutex;
};

} // namespace KV::GP::DETAIL

#include <gp/RegularAllocatorBase.h>

#include <algorithm>
#include <new>

namespace KV::GP::DETAIL {

namespace {

/// Each further chunk is twice as large, up to this many times the first.
constexpr std::size_t maxChunkGrowth = 64;

/// A block's header: its chunk while it is in use, the next free block otherwise.
void*& headerOf(void* block)
{
    return *static_cast<void**>(block);
}

} // namespace

struct RegularAllocatorBase::Chunk {
    Links inAllChunks;
    Links inChunksWithRoom;
    void* freeBlocks = nullptr;
    std::size_t blocksInUse = 0;
    std::size_t capacity = 0;

    void pushFree(void* block) noexcept
    {
        headerOf(block) = freeBlocks;
        freeBlocks = block;
    }
};

void RegularAllocatorBase::ChunkList::append(Chunk* chunk, Links Chunk::*links) noexcept
{
    chunk->*links = {last, nullptr};
    (last ? (last->*links).next : first) = chunk;
    last = chunk;
}

void RegularAllocatorBase::ChunkList::remove(Chunk* chunk, Links Chunk::*links) noexcept
{
    const auto [previous, next] = chunk->*links;
    (previous ? (previous->*links).next : first) = next;
    (next ? (next->*links).previous : last) = previous;
}

std::size_t RegularAllocatorBase::chunkBytes(std::size_t blockCount) const noexcept
{
    return sizeof(Chunk) + blockCount * stride;
}

void RegularAllocatorBase::addChunk()
{
    auto* memory = static_cast<std::byte*>(allocateChunk(chunkBytes(currentBlockCount)));
    auto* chunk = ::new (memory) Chunk;
    chunk->capacity = currentBlockCount;
    for (std::size_t index = chunk->capacity; index-- > 0;)
        chunk->pushFree(memory + sizeof(Chunk) + index * stride);

    allChunks.append(chunk, &Chunk::inAllChunks);
    chunksWithRoom.append(chunk, &Chunk::inChunksWithRoom);
    bytesHeld += chunkBytes(chunk->capacity);
    currentBlockCount = std::min(currentBlockCount * 2, baseBlockCount * maxChunkGrowth);
}

void RegularAllocatorBase::removeChunk(Chunk* chunk)
{
    bytesHeld -= chunkBytes(chunk->capacity);
    currentBlockCount = baseBlockCount;
    allChunks.remove(chunk, &Chunk::inAllChunks);
    chunksWithRoom.remove(chunk, &Chunk::inChunksWithRoom);
    releaseChunk(chunk);
}

void* RegularAllocatorBase::allocate()
{
    const std::lock_guard lock(mutex);
    if (!chunksWithRoom.first)
        addChunk();
    Chunk* chunk = chunksWithRoom.first;
    void* block = chunk->freeBlocks;
    chunk->freeBlocks = headerOf(block);
    headerOf(block) = chunk;
    if (++chunk->blocksInUse == chunk->capacity)
        chunksWithRoom.remove(chunk, &Chunk::inChunksWithRoom);
    return static_cast<std::byte*>(block) + blockHeader;
}

void RegularAllocatorBase::deallocate(void* object)
{
    if (!object)
        return;
    const std::lock_guard lock(mutex);
    void* block = static_cast<std::byte*>(object) - blockHeader;
    auto* chunk = static_cast<Chunk*>(headerOf(block));
    chunk->pushFree(block);
    if (chunk->blocksInUse == chunk->capacity)
        chunksWithRoom.append(chunk, &Chunk::inChunksWithRoom);
    if (--chunk->blocksInUse == 0 && chunk != allChunks.first)
        removeChunk(chunk);
}

void RegularAllocatorBase::releaseIdleChunk()
{
    const std::lock_guard lock(mutex);
    if (allChunks.first && allChunks.first->blocksInUse == 0)
        removeChunk(allChunks.first);
}

std::size_t RegularAllocatorBase::getBytesHeld() const
{
    const std::lock_guard lock(mutex);
    return bytesHeld;
}

} // namespace KV::GP::DETAIL

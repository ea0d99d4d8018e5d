#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace KV::GP::Atomic {

/// Hands out blocks of one size without a lock, on any number of threads at once. It calls the heap only to add a chunk
/// of blocks, and keeps its chunks until it is destroyed.
class RegularAllocator {
public:
    /// The flag that aligns every object to 32 bytes instead of 8.
    static constexpr std::uint32_t align32 = 4;

    /// Starts with `initialCount` blocks and adds `blocksPerGrowth` at a time (`initialCount` if that is 0).
    RegularAllocator(std::size_t objectSize, std::size_t initialCount, std::size_t blocksPerGrowth,
                     std::uint32_t flags);
    virtual ~RegularAllocator();
    RegularAllocator(const RegularAllocator&) = delete;
    RegularAllocator& operator=(const RegularAllocator&) = delete;

    /// Uninitialised memory for one object. Grows when no block is free, and throws std::bad_alloc if it cannot.
    void* allocate();

    /// Never calls the heap: null when no block is free.
    void* tryAllocate() noexcept;

    void deallocate(void* object) noexcept;

    /// Adds `count` blocks; false when the heap cannot supply them.
    bool grow(std::size_t count) noexcept;

private:
    /// A stack of elements that are linked through their first 8 bytes.
    class TaggedList {
    public:
        /// Pushes a chain that is already linked from `first` to `last`.
        void push(std::byte* first, std::byte* last) noexcept;
        std::byte* pop() noexcept;

    private:
        /// A 48-bit address under a 16-bit count of changes, which tells a head that came back from one that never
        /// left.
        std::atomic<std::uint64_t> head = 0;
    };

    std::size_t header;
    std::size_t stride;
    std::size_t growCount;
    TaggedList chunks;
    TaggedList freeBlocks;
};

} // namespace KV::GP::Atomic

#pragma once

#include <gp/RegularAllocatorBase.h>

namespace KV::GP::DETAIL {

/// The library-wide pool for small list nodes, to be called from their operators new and delete. Any thread but the
/// audio thread.
struct TURegularAllocator {
    static constexpr std::size_t maxObjectSize = 56;

    /// Throws std::bad_alloc for more than maxObjectSize.
    static void* allocate(std::size_t size);

    /// Does nothing for null.
    static void deallocate(void* object);
};

} // namespace KV::GP::DETAIL

namespace KV::GP::DA {

/// A pool whose chunks come from the global heap. Any thread but the audio thread.
class RegularAllocator final : public DETAIL::RegularAllocatorBase {
public:
    constexpr RegularAllocator(std::size_t objectSize, std::size_t blocksPerChunk)
        : RegularAllocatorBase(objectSize, blocksPerChunk)
    {
    }
    ~RegularAllocator() override { releaseIdleChunk(); }

private:
    void* allocateChunk(std::size_t bytes) override;
    void releaseChunk(void* chunk) override;
};

} // namespace KV::GP::DA

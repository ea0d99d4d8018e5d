#pragma once

#include <gp/RegularAllocatorBase.h>

#include <new>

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

/// A standard allocator that takes each `T` from the library-wide pool, for containers such as lists whose nodes come
/// and go one at a time. Any thread but the audio thread. A `T` larger than the pool's blocks does not build.
template <class T>
struct TURegularAllocatorWT {
    using value_type = T;

    TURegularAllocatorWT() = default;
    template <class U>
    constexpr explicit(false) TURegularAllocatorWT(const TURegularAllocatorWT<U>& /*other*/) noexcept
    {
    }

    /// Throws std::bad_alloc for more than one object.
    T* allocate(std::size_t count)
    {
        static_assert(sizeof(T) <= TURegularAllocator::maxObjectSize && alignof(T) <= RegularAllocatorBase::alignment);
        if (count != 1)
            throw std::bad_alloc();
        return static_cast<T*>(TURegularAllocator::allocate(sizeof(T)));
    }

    void deallocate(T* object, std::size_t /*count*/) noexcept { TURegularAllocator::deallocate(object); }

    template <class U>
    bool operator==(const TURegularAllocatorWT<U>& /*other*/) const noexcept
    {
        return true;
    }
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

#include <gp/RegularAllocator.h>

#include <new>

namespace KV::GP {

namespace {

constexpr std::size_t blocksPerChunk = 64;

/// Usable from the first static constructor to the last static destructor: it needs no construction, and is never
/// destroyed.
constinit union SharedPool {
    constexpr SharedPool() : pool(DETAIL::TURegularAllocator::maxObjectSize, blocksPerChunk) {}
    ~SharedPool() { pool.releaseIdleChunk(); }

    DA::RegularAllocator pool;
} shared;

} // namespace

void* DA::RegularAllocator::allocateChunk(std::size_t bytes)
{
    return ::operator new(bytes);
}

void DA::RegularAllocator::releaseChunk(void* chunk)
{
    ::operator delete(chunk);
}

void* DETAIL::TURegularAllocator::allocate(std::size_t size)
{
    if (size > maxObjectSize)
        throw std::bad_alloc();
    return shared.pool.allocate();
}

void DETAIL::TURegularAllocator::deallocate(void* object)
{
    shared.pool.deallocate(object);
}

} // namespace KV::GP

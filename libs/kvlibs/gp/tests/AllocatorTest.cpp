#include <gp/AtomicRegularAllocator.h>
#include <gp/RegularAllocator.h>

#include <support/RealtimeGuard.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <list>
#include <memory>
#include <numeric>
#include <set>
#include <thread>

using namespace KV::GP;

namespace {

std::uintptr_t addressOf(const void* pointer)
{
    return reinterpret_cast<std::uintptr_t>(pointer);
}

/// Each thread fills the blocks that it holds with its own number, which a second owner would spoil.
template <typename Allocator>
void expectOneOwnerForEachBlock(Allocator& allocator, int rounds)
{
    std::atomic<int> spoiled = 0;
    const auto work = [&](std::uint64_t owner) {
        for (int round = 0; round < rounds; ++round) {
            volatile std::uint64_t* held[3];
            for (auto& block : held)
                *(block = static_cast<std::uint64_t*>(allocator.allocate())) = ++owner;
            for (std::size_t index = 0; index < std::size(held); ++index) {
                spoiled += *held[index] != owner - 2 + index;
                allocator.deallocate(const_cast<std::uint64_t*>(held[index]));
            }
        }
    };
    {
        std::vector<std::jthread> threads;
        for (std::uint64_t thread = 0; thread < 8; ++thread)
            threads.emplace_back(work, thread << 32);
    }
    EXPECT_EQ(spoiled, 0);
}

TEST(AtomicAllocator, LaysBlocksOutAtTheirStrideAndAlignment)
{
    const std::tuple<std::size_t, std::uint32_t, std::size_t, std::size_t> cases[] = {
        {72, 0, 80, 8}, {72, Atomic::RegularAllocator::align32, 128, 32}, {0, 0, 8, 8}, {1, 0, 16, 8}};
    for (const auto& [size, flags, stride, alignment] : cases) {
        Atomic::RegularAllocator allocator(size, 2, 0, flags);
        for (int chunk = 0; chunk < 4; ++chunk) {
            void* first = allocator.allocate();
            void* second = allocator.allocate();
            std::memset(second, 0xFF, size);
            EXPECT_EQ(addressOf(second) - addressOf(first), stride);
            EXPECT_EQ(addressOf(first) % alignment, 0U);
        }
    }
}

TEST(AtomicAllocator, TouchesTheHeapOnlyToGrowAndReusesTheLatestBlockFirst)
{
    Atomic::RegularAllocator allocator(72, 1000, 10, 0);
    std::vector<void*> blocks(1000);
    const support::RealtimeGuard guard;
    for (void*& block : blocks)
        block = allocator.allocate();
    allocator.deallocate(blocks[7]);
    allocator.deallocate(blocks[3]);
    const bool reused = allocator.allocate() == blocks[3] && allocator.allocate() == blocks[7];
    const bool exhausted = allocator.tryAllocate() == nullptr;
    EXPECT_EQ(guard.heapCalls() + guard.lockCalls(), 0U);
    EXPECT_TRUE(reused && exhausted);

    int added = allocator.allocate() != nullptr;
    while (allocator.tryAllocate())
        ++added;
    EXPECT_EQ(added, 10);
    EXPECT_THROW(Atomic::RegularAllocator(72, SIZE_MAX / 2, 0, 0).allocate(), std::bad_alloc);
}

TEST(AllocatorThreads, NoBlockHasTwoOwners)
{
    Atomic::RegularAllocator lockFree(8, 2, 2, 0);
    expectOneOwnerForEachBlock(lockFree, 20'000);
    DA::RegularAllocator locking(8, 2);
    expectOneOwnerForEachBlock(locking, 2'000);
}

TEST(RegularAllocator, GivesBackEveryEmptiedChunkButTheFirst)
{
    DA::RegularAllocator pool(24, 2);
    std::vector<void*> blocks{pool.allocate(), pool.allocate()};
    const std::size_t firstChunk = pool.getBytesHeld();
    pool.deallocate(blocks[0]);
    EXPECT_EQ(pool.allocate(), blocks[0]);

    while (blocks.size() < 50)
        blocks.push_back(std::memset(pool.allocate(), 0xFF, 24));
    EXPECT_EQ(std::set(blocks.begin(), blocks.end()).size(), blocks.size());
    for (std::size_t index = 0; index < blocks.size(); ++index)
        pool.deallocate(blocks[index * 7 % blocks.size()]);
    EXPECT_EQ(pool.getBytesHeld(), firstChunk);

    using Shared = DETAIL::TURegularAllocator;
    Shared::deallocate(std::memset(Shared::allocate(Shared::maxObjectSize), 0, Shared::maxObjectSize));
    Shared::deallocate(nullptr);
    EXPECT_THROW(Shared::allocate(Shared::maxObjectSize + 1), std::bad_alloc);
}

TEST(RegularAllocator, ListNodesComeFromTheSharedPoolAndGoBackToIt)
{
    std::list<std::uint64_t, DETAIL::TURegularAllocatorWT<std::uint64_t>> list;
    for (std::uint64_t value = 0; value < 200; ++value)
        list.push_back(value);
    EXPECT_EQ(std::accumulate(list.begin(), list.end(), std::uint64_t{0}), 199U * 200 / 2);

    const void* const lastNode = std::addressof(list.back());
    list.pop_back();
    void* const reused = DETAIL::TURegularAllocator::allocate(1);
    EXPECT_LE(reused, lastNode);
    EXPECT_GT(static_cast<const std::byte*>(reused) + DETAIL::TURegularAllocator::maxObjectSize,
              static_cast<const std::byte*>(lastNode));
    DETAIL::TURegularAllocator::deallocate(reused);

    EXPECT_THROW(DETAIL::TURegularAllocatorWT<std::uint64_t>().allocate(2), std::bad_alloc);
}

} // namespace

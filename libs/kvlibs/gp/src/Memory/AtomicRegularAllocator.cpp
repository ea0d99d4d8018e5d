#include <gp/AtomicRegularAllocator.h>

#include <cstdlib>
#include <new>

namespace KV::GP::Atomic {

namespace {

constexpr std::uint64_t oneChange = std::uint64_t{1} << 48;
constexpr std::uint64_t addressMask = oneChange - 1;

/// What malloc's result is aligned to at the least.
constexpr std::size_t baseAlignment = 8;

constexpr std::size_t roundUp(std::size_t value, std::size_t multiple)
{
    return (value + multiple - 1) / multiple * multiple;
}

std::uint64_t addressOf(std::byte* element)
{
    return reinterpret_cast<std::uint64_t>(element);
}

/// Atomic, since a thread that is about to lose its swap may still read the link of a block that another has taken.
std::atomic_ref<std::uint64_t> linkOf(std::byte* element)
{
    return std::atomic_ref(*reinterpret_cast<std::uint64_t*>(element));
}

std::uint64_t nextHead(std::uint64_t head, std::uint64_t address)
{
    return ((head & ~addressMask) + oneChange) | address;
}

} // namespace

void RegularAllocator::TaggedList::push(std::byte* first, std::byte* last) noexcept
{
    std::uint64_t seen = head.load(std::memory_order_relaxed);
    do {
        linkOf(last).store(seen & addressMask, std::memory_order_relaxed);
    } while (!head.compare_exchange_weak(seen, nextHead(seen, addressOf(first)), std::memory_order_release,
                                         std::memory_order_relaxed));
}

std::byte* RegularAllocator::TaggedList::pop() noexcept
{
    std::uint64_t seen = head.load(std::memory_order_acquire);
    while (auto* first = reinterpret_cast<std::byte*>(seen & addressMask)) {
        const std::uint64_t second = linkOf(first).load(std::memory_order_relaxed);
        if (head.compare_exchange_weak(seen, nextHead(seen, second), std::memory_order_acquire))
            return first;
    }
    return nullptr;
}

RegularAllocator::RegularAllocator(std::size_t objectSize, std::size_t initialCount, std::size_t blocksPerGrowth,
                                   std::uint32_t flags)
    : header(flags & align32 ? 32 : baseAlignment),
      stride(roundUp(objectSize + header, header)),
      growCount(blocksPerGrowth != 0 ? blocksPerGrowth : initialCount)
{
    grow(initialCount);
}

RegularAllocator::~RegularAllocator()
{
    while (std::byte* chunk = chunks.pop())
        std::free(chunk);
}

bool RegularAllocator::grow(std::size_t count) noexcept
{
    if (count == 0 || count > addressMask / stride)
        return false;
    const std::size_t alignmentSlack = header - baseAlignment;
    auto* chunk = static_cast<std::byte*>(std::malloc(header + alignmentSlack + count * stride));
    if (!chunk)
        return false;

    std::byte* first = chunk + (roundUp(addressOf(chunk) + header, header) - addressOf(chunk));
    std::byte* last = first + (count - 1) * stride;
    for (std::byte* block = first; block != last; block += stride)
        linkOf(block).store(addressOf(block + stride), std::memory_order_relaxed);
    chunks.push(chunk, chunk);
    freeBlocks.push(first, last);
    return true;
}

void* RegularAllocator::tryAllocate() noexcept
{
    std::byte* block = freeBlocks.pop();
    return block ? block + header : nullptr;
}

void* RegularAllocator::allocate()
{
    for (;;) {
        if (void* object = tryAllocate())
            return object;
        if (!grow(growCount))
            throw std::bad_alloc();
    }
}

void RegularAllocator::deallocate(void* object) noexcept
{
    std::byte* block = static_cast<std::byte*>(object) - header;
    freeBlocks.push(block, block);
}

} // namespace KV::GP::Atomic

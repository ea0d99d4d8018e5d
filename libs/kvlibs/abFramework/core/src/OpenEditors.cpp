/*
 * Keeps a module-wide atomic count of open editors that threads can change without a lock.
 */
#include <ab/OpenEditors.h>

#include <atomic>

namespace KV::AB::OpenEditors {

namespace {

std::atomic<std::uint64_t> openCount{0};

} // namespace

void raise() noexcept
{
    ++openCount;
}

void lower() noexcept
{
    std::uint64_t seen = openCount;
    // A failed exchange reloads `seen`, so 0 is never decremented.
    while (seen != 0 && !openCount.compare_exchange_weak(seen, seen - 1)) {
    }
}

std::uint64_t count() noexcept
{
    return openCount;
}

} // namespace KV::AB::OpenEditors

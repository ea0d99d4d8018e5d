/*
 * Checks that the guard counts calls made inside the standard library, and locks but not attempts
 * to lock.
 */
#include <support/RealtimeGuard.h>

#include <gtest/gtest.h>

#include <mutex>
#include <stdexcept>

TEST(RealtimeGuardThreads, SeesTheHeapCallsOfASharedLibrary)
{
    const support::RealtimeGuard guard;
    EXPECT_EQ(guard.heapCalls(), 0u);
    // NOLINTNEXTLINE(bugprone-throw-keyword-missing): made only for the allocation and release of its message
    static_cast<void>(std::runtime_error("copied to the heap by the standard library"));
    // One allocation for the message and one release when the temporary dies.
    EXPECT_EQ(guard.heapCalls(), 2u);
}

TEST(RealtimeGuardThreads, CountsLockingButNotTrying)
{
    // Recursive, because the same thread locks it again below while it still holds it.
    std::recursive_mutex mutex;
    const support::RealtimeGuard guard;
    const std::unique_lock tried(mutex, std::try_to_lock);
    EXPECT_EQ(guard.lockCalls(), 0u);
    const std::lock_guard locked(mutex);
    EXPECT_EQ(guard.lockCalls(), 1u);
}

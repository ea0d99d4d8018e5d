#pragma once

// The clock of time limits and pauses: the system's tick count, which tests can set. Any thread.

#include <windows/Messages.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>

namespace kv::uret {

using Ticks = std::chrono::milliseconds;

inline Ticks ticksNow()
{
    return Ticks(GetTickCount64());
}

/// The end of the clock's range for a time that reaches beyond it.
inline Ticks ticksAfter(Ticks time)
{
    const Ticks now = ticksNow();
    return now + std::min(time, Ticks::max() - now);
}

/// Waits until `isReady` or the deadline, and answers whether it is ready.
template <typename Predicate>
bool waitUntil(std::condition_variable& condition, std::unique_lock<std::mutex>& lock, Ticks deadline,
               Predicate isReady)
{
    // A condition runs on a clock of its own, so it would not notice a leap of the tick count.
    constexpr Ticks longestNap{100};
    while (!isReady()) {
        const Ticks left = deadline - ticksNow();
        if (left <= Ticks::zero())
            return false;
        condition.wait_for(lock, std::min(left, longestNap));
    }
    return true;
}

} // namespace kv::uret

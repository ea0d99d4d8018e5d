#pragma once

// What the host binding needs around its processing callback. None of it locks or allocates: any thread.

#include <cstdint>

namespace KV::GP {

/// Stores the performance counter, in nanoseconds, and answers it.
std::int64_t& getHighResolutionTime(std::int64_t& nanoseconds);

inline std::int64_t getHighResolutionTime()
{
    std::int64_t nanoseconds = 0;
    return getHighResolutionTime(nanoseconds);
}

/// For the calling thread: exceptions masked and cleared, rounding to nearest, SSE denormals flushed. The caller saves
/// and restores the state that it found.
void resetFloatingPointState() noexcept;

/// Mark the calling thread as inside the host's processing callback.
void enterRealtimeSection() noexcept;
void leaveRealtimeSection() noexcept;
bool isInRealtimeSection() noexcept;

} // namespace KV::GP

#pragma once

#include <cstddef>

namespace support {

/// Counts what an audio thread must not do, on the thread that made it and for as long as it lives. It intercepts the
/// C library, so it also sees into shared libraries. Guards may nest.
class RealtimeGuard {
public:
    RealtimeGuard() noexcept;

    /// Calls that took memory from the heap or gave it back.
    std::size_t heapCalls() const noexcept;

    /// Calls that would have waited for a mutex had it been held. Trying one does not count.
    std::size_t lockCalls() const noexcept;

private:
    std::size_t heapCallsBefore;
    std::size_t lockCallsBefore;
};

} // namespace support

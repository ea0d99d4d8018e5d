#pragma once

#include <windows/Types.h>

#include <chrono>

namespace windows {

/// For tests: while it lives, the clock of the timers and of `GetTickCount64` moves only when it is told to. One at a
/// time; any thread.
class WINDOWS_API ManualClock {
public:
    ManualClock();
    ~ManualClock();
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;

    /// Timers that fall due are delivered by the next `GetMessageW` or `PeekMessageW`; waiting threads wake.
    void advance(std::chrono::milliseconds time);
};

} // namespace windows

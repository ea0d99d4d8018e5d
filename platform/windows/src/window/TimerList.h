#pragma once

#include "window/TickClock.h"

#include <windows/Messages.h>

#include <vector>

namespace windows {

/// Which messages a caller asks for; the default is all.
struct MessageFilter {
    HWND window = nullptr;
    UINT first = 0;
    UINT last = 0;

    bool isOpen() const { return !window && first == 0 && last == 0; }

    bool accepts(HWND target, UINT message) const
    {
        return (!window || window == target) && ((first == 0 && last == 0) || (message >= first && message <= last));
    }
};

/// The timers of one thread. That thread only.
class TimerList {
public:
    /// Answers the timer's identifier.
    UINT_PTR set(HWND window, UINT_PTR id, Milliseconds interval, TIMERPROC procedure);
    bool kill(HWND window, UINT_PTR id);
    void killAllOf(HWND window);

    /// Null when the timer has none, or is not running.
    TIMERPROC procedureOf(HWND window, UINT_PTR id);

    std::optional<Milliseconds> nextDueTime(const MessageFilter& filter);

    /// The WM_TIMER of the timer that has been due for longest. Removing it starts that timer's next period.
    std::optional<MSG> dueMessage(const MessageFilter& filter, bool remove);

private:
    struct Timer {
        HWND window;
        UINT_PTR id;
        Milliseconds interval;
        Milliseconds due;
        TIMERPROC procedure;
    };

    Timer* find(HWND window, UINT_PTR id);
    Timer* earliest(const MessageFilter& filter);

    std::vector<Timer> timers;

    /// Far from the small numbers that callers ask for, which would otherwise restart each other's timers.
    UINT_PTR nextThreadTimerId = 0x7000;
};

} // namespace windows

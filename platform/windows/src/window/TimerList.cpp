/*
 * Holds a thread's timers in an unsorted list and makes WM_TIMER messages on demand from the one
 * due earliest. As nothing is queued, a timer served late yields one message, not one for each
 * period missed.
 */
#include "window/TimerList.h"

#include <algorithm>

namespace windows {

UINT_PTR TimerList::set(HWND window, UINT_PTR id, Milliseconds interval, TIMERPROC procedure)
{
    // Setting an existing timer replaces it under the same number. A thread timer that doesn't
    // exist yet gets a fresh number, whatever the caller asked for, while a window's timer keeps
    // the caller's.
    if (!kill(window, id) && !window)
        id = nextThreadTimerId++;
    timers.push_back({window, id, interval, tickTime() + interval, procedure});
    return id;
}

bool TimerList::kill(HWND window, UINT_PTR id)
{
    return std::erase_if(timers, [&](const Timer& timer) { return timer.window == window && timer.id == id; }) > 0;
}

void TimerList::killAllOf(HWND window)
{
    std::erase_if(timers, [&](const Timer& timer) { return timer.window == window; });
}

TIMERPROC TimerList::procedureOf(HWND window, UINT_PTR id)
{
    const Timer* timer = find(window, id);
    return timer ? timer->procedure : nullptr;
}

std::optional<Milliseconds> TimerList::nextDueTime(const MessageFilter& filter)
{
    const Timer* timer = earliest(filter);
    return timer ? std::optional(timer->due) : std::nullopt;
}

std::optional<MSG> TimerList::dueMessage(const MessageFilter& filter, bool remove)
{
    Timer* timer = earliest(filter);
    // A timer due at 100 with interval 50, removed at 230, has missed 2 whole periods and moves on
    // by 3, to 250. Without removal it stays due and is found again.
    const Milliseconds now = tickTime();
    if (!timer || timer->due > now)
        return std::nullopt;
    // Whole periods, so that being served late does not make the timer drift.
    if (remove)
        timer->due += ((now - timer->due) / timer->interval + 1) * timer->interval;
    const auto procedure = reinterpret_cast<LPARAM>(timer->procedure);
    return MSG{timer->window, WM_TIMER, timer->id, procedure, static_cast<DWORD>(now.count()), {}};
}

TimerList::Timer* TimerList::find(HWND window, UINT_PTR id)
{
    const auto found =
        std::ranges::find_if(timers, [&](const Timer& timer) { return timer.window == window && timer.id == id; });
    // The pointer holds until the list next changes.
    return found != timers.end() ? &*found : nullptr;
}

TimerList::Timer* TimerList::earliest(const MessageFilter& filter)
{
    Timer* result = nullptr;
    for (Timer& timer : timers) {
        // Of two timers due at the same time, the one set first wins.
        if (filter.accepts(timer.window, WM_TIMER) && (!result || timer.due < result->due))
            result = &timer;
    }
    return result;
}

} // namespace windows

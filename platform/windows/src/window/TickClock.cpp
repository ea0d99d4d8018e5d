/*
 * Provides one time for timers and tick counts: the steady clock plus an offset, or a time that
 * stands still until it is advanced. A ManualClock switches to the latter for its lifetime, and
 * wakes the queues so that they work out their waits again.
 */
#include "window/TickClock.h"

#include "window/MessageQueue.h"

#include <windows/ManualClock.h>

#include <algorithm>
#include <atomic>

namespace windows {
namespace {

std::atomic<bool> manual{false};
std::atomic<Milliseconds::rep> manualTime{0};

/// Keeps the clock from jumping when it runs by itself again.
std::atomic<Milliseconds::rep> offset{0};

Milliseconds::rep steadyTime()
{
    return std::chrono::floor<Milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace

Milliseconds tickTime()
{
    return Milliseconds(manual ? manualTime.load() : steadyTime() + offset);
}

std::optional<Milliseconds> sleepUntil(Milliseconds time)
{
    const Milliseconds left = std::max(time - tickTime(), Milliseconds::zero());
    if (manual && left > Milliseconds::zero())
        return std::nullopt;
    return left;
}

ManualClock::ManualClock()
{
    // Set before the switch, so that no thread reads a stale manual time.
    manualTime = tickTime().count();
    manual = true;
}

ManualClock::~ManualClock()
{
    // With manual time 5000 and steady time 1200 the offset is 3800, so the clock goes on from
    // 5000.
    offset = manualTime - steadyTime();
    manual = false;
    MessageQueue::wakeAll();
}

void ManualClock::advance(Milliseconds time)
{
    manualTime += time.count();
    MessageQueue::wakeAll();
}

} // namespace windows

ULONGLONG GetTickCount64()
{
    return static_cast<ULONGLONG>(windows::tickTime().count());
}

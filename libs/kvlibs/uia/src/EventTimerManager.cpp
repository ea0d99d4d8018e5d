#include <uia/EventTimerManager.h>

#include "EventTimerManagerWinBridge.h"

#include <uia/EventTarget.h>

#include <algorithm>

namespace KV::UIA {
namespace {

EventTimerManager* currentService = nullptr;

class BusyScope {
public:
    explicit BusyScope(EventTimer& timer) : timer(timer) { ++timer.busy; }
    ~BusyScope() { --timer.busy; }

private:
    EventTimer& timer;
};

} // namespace

EventTimerManager::EventTimerManager() : bridge(std::make_unique<EventTimerManagerWinBridge>(*this))
{
    currentService = this;
}

EventTimerManager::~EventTimerManager()
{
    if (currentService == this)
        currentService = nullptr;
}

EventTimerManager* EventTimerManager::current()
{
    return currentService;
}

EventTimer* EventTimerManager::startTimer(EventTarget& target, int periodMs, int priority)
{
    const int period = roundedPeriod(periodMs);
    const auto firstLower =
        std::find_if(timers.begin(), timers.end(), [&](const EventTimer& other) { return other.priority < priority; });
    const auto timer =
        timers.insert(firstLower, {.periodMs = period, .remainingMs = period, .priority = priority, .target = &target});
    bridge->start(tickMs);
    return &*timer;
}

void EventTimerManager::stopTimer(const EventTarget& target, const EventTimer* timer)
{
    // Searched for and not followed: the handle may have outlived an earlier service.
    const auto found =
        std::find_if(timers.begin(), timers.end(), [&](const EventTimer& other) { return &other == timer; });
    if (found != timers.end() && found->target == &target)
        remove(found);
}

void EventTimerManager::setTickInterval(int milliseconds)
{
    if (timers.empty() && milliseconds > 0)
        tickMs = milliseconds;
}

void EventTimerManager::tickAll()
{
    lastTickTime = Clock::now();
    for (auto next = timers.begin(); next != timers.end();) {
        // A nested pass meets timers that were stopped in an outer tick; their targets may be gone.
        if (!next->removed)
            tick(*next);
        const auto ticked = next++;
        if (ticked->removed)
            remove(ticked);
    }
}

void EventTimerManager::serviceIfLate(Clock::time_point now)
{
    if (std::chrono::duration_cast<std::chrono::milliseconds>(now - lastTickTime).count() > 2LL * tickMs)
        tickAll();
}

int EventTimerManager::roundedPeriod(int periodMs) const
{
    if (periodMs <= tickMs)
        return tickMs;
    const int excess = periodMs % tickMs;
    const int below = periodMs - excess;
    return excess > tickMs / 2 && below <= INT32_MAX - tickMs ? below + tickMs : below;
}

void EventTimerManager::tick(EventTimer& timer) const
{
    // Periods are whole ticks and the tick is fixed while a timer runs, so none can overshoot.
    timer.remainingMs -= tickMs;
    if (timer.remainingMs > 0)
        return;
    timer.remainingMs = timer.periodMs;
    const BusyScope busy(timer);
    TimerEventData data{&timer, timer.periodMs};
    timer.target->sendEvent(Event::Timer, &data);
}

void EventTimerManager::remove(Timers::iterator timer)
{
    if (timer->busy > 0)
        timer->removed = true;
    else
        timers.erase(timer);
    if (timers.empty())
        bridge->stop();
}

} // namespace KV::UIA

#pragma once

#include <uia/AbstractEventTimerManagerOsBridge.h>

#include <gp/RegularAllocator.h>

#include <chrono>
#include <cstdint>
#include <list>
#include <memory>

namespace KV::UIA {

class EventTarget;

/// One periodic timer. Its address is the handle that `EventTarget::startTimer` gives out.
struct EventTimer {
    std::int32_t periodMs = 0;
    std::int32_t remainingMs = 0;
    std::int32_t priority = 0;
    EventTarget* target = nullptr;
    std::int32_t busy = 0; ///< How many ticks of this timer are running
    bool removed = false;  ///< Stopped while busy: the pass that ticks it frees it
};

/// Drives every periodic timer from one system timer, which runs only while there are timers. A handler may start and
/// stop any timer, its own included. GUI thread only.
class EventTimerManager {
public:
    using Clock = std::chrono::system_clock;

    /// Becomes the current service.
    EventTimerManager();
    ~EventTimerManager();
    EventTimerManager(const EventTimerManager&) = delete;
    EventTimerManager& operator=(const EventTimerManager&) = delete;

    /// The service constructed last, or null.
    static EventTimerManager* current();

    EventTimer* startTimer(EventTarget& target, int periodMs, int priority);
    void stopTimer(const EventTarget& target, const EventTimer* timer);

    /// Ignored while a timer runs, and for 0.
    void setTickInterval(int milliseconds);
    int getTickInterval() const { return tickMs; }

    void captureDpiContext() { bridge->captureDpiContext(); }

    /// One pass over the timers. It counts as one base tick, whatever time has passed.
    void tickAll();

    /// Runs a pass when the last one is more than two base ticks ago.
    void serviceIfLate(Clock::time_point now = Clock::now());

private:
    using Timers = std::list<EventTimer, GP::DETAIL::TURegularAllocatorWT<EventTimer>>;

    int roundedPeriod(int periodMs) const;
    void tick(EventTimer& timer) const;
    void remove(Timers::iterator timer);

    std::unique_ptr<AbstractEventTimerManagerOsBridge> bridge;
    int tickMs = 40;
    Clock::time_point lastTickTime;
    Timers timers; ///< By descending priority
};

} // namespace KV::UIA

#pragma once

#include <uia/Events.h>

namespace KV::UIA {

/// The base of everything that receives events: a type from `Event` (or one of a higher library) and its payload. An
/// event is answered with whether it was handled; a notification has no answer. GUI thread only.
class EventTarget {
public:
    EventTarget() = default;
    virtual ~EventTarget() = default;
    EventTarget(const EventTarget&) = delete;
    EventTarget& operator=(const EventTarget&) = delete;

    virtual bool sendEvent(int type, void* data) { return onEvent(type, data); }
    virtual void sendNotification(int type, void* data) { onNotification(type, data); }
    virtual bool onEvent(int /*type*/, void* /*data*/) { return false; }
    virtual void onNotification(int /*type*/, void* /*data*/) {}

    /// Sends `Event::Timer` to this target until `stopTimer`, which must come before the target's end. The period is
    /// rounded to a multiple of the base tick; timers of higher priority go first. Null when there is no application.
    EventTimer* startTimer(int periodMs, int priority);

    /// Ignores null and the timers of other targets.
    void stopTimer(EventTimer* timer);
};

} // namespace KV::UIA

#include <uia/EventTarget.h>

#include <uia/EventTimerManager.h>

namespace KV::UIA {

EventTimer* EventTarget::startTimer(int periodMs, int priority)
{
    EventTimerManager* service = EventTimerManager::current();
    return service ? service->startTimer(*this, periodMs, priority) : nullptr;
}

void EventTarget::stopTimer(EventTimer* timer)
{
    if (EventTimerManager* service = EventTimerManager::current())
        service->stopTimer(*this, timer);
}

} // namespace KV::UIA

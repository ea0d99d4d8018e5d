#include <uia/DragState.h>

#include <uia/EventTarget.h>

#include <algorithm>
#include <utility>

namespace KV::UIA {

DragState& DragState::instance()
{
    static DragState state;
    return state;
}

void DragState::notifyListeners(int type, void* data)
{
    // One listener may destroy another, which then leaves the list.
    for (EventTarget* listener : std::vector(listeners)) {
        if (std::find(listeners.begin(), listeners.end(), listener) != listeners.end())
            listener->sendNotification(type, data);
    }
}

void DragState::forget(const EventTarget* target)
{
    for (EventTarget** field : {&source, &currentTarget, &previousTarget}) {
        if (*field == target)
            *field = nullptr;
    }
    if (sourceWindow == target)
        sourceWindow = nullptr;
    std::erase(listeners, target);
}

void DragState::dismissPreviousTarget()
{
    EventTarget* previous = std::exchange(previousTarget, nullptr);
    if (previous && previous != currentTarget)
        previous->sendEvent(Event::DragLeft, nullptr);
}

void DragState::retireCurrentTarget()
{
    previousTarget = std::exchange(currentTarget, nullptr);
    currentEffect = 0;
}

void DragState::endDrag()
{
    // The callable may start the next drag, whose object must stay.
    const auto object = std::exchange(heldObject, nullptr);
    sourceWindow = nullptr;
    if (const auto call = std::exchange(onDragEnd, nullptr))
        call();
}

} // namespace KV::UIA

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace KV::UIA {

class EventTarget;

/// The one drag that can run at a time, on its sending and its receiving side. GUI thread only.
struct DragState {
    EventTarget* source = nullptr;
    std::function<void()> onDragEnd;
    std::shared_ptr<void> heldObject;          ///< Keeps the object of an in-process drag alive
    const EventTarget* sourceWindow = nullptr; ///< The window that the object comes from, for as long as it lives

    EventTarget* currentTarget = nullptr; ///< Accepted the last drag-over
    std::int32_t currentEffect = 0;
    EventTarget* previousTarget = nullptr; ///< Was current, and has not yet been told that the drag has left it
    std::vector<EventTarget*> listeners;

    static DragState& instance();

    /// The current target becomes the previous one.
    void retireCurrentTarget();

    /// Sends `Event::DragLeft` to the previous target, unless it is current again.
    void dismissPreviousTarget();

    void notifyListeners(int type, void* data);

    /// Takes a target that is being destroyed out of the running drag.
    void forget(const EventTarget* target);

    /// Calls `onDragEnd` once and lets the held object go.
    void endDrag();
};

} // namespace KV::UIA

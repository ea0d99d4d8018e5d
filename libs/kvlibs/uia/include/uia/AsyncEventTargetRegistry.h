#pragma once

#include <cstdint>
#include <map>
#include <mutex>

namespace KV::UIA {

class EventTarget;

/// The targets that can be reached by number, through a command posted to the registry's message-only window.
struct AsyncEventTargetRegistry {
    std::map<std::uint32_t, EventTarget*> targets;
    std::recursive_mutex mutex; ///< Recursive, so that a target may dispatch from its own handler

    /// Null outside `initAsyncEventTargets` and `destroyAsyncEventTargets`.
    static AsyncEventTargetRegistry* instance();
};

/// Installs an empty registry and, unless `headless`, makes its window. GUI thread only.
bool initAsyncEventTargets(bool headless);
void destroyAsyncEventTargets();

/// The target's answer; false when there is no such target.
bool dispatchAsyncEvent(unsigned type, unsigned targetId);

} // namespace KV::UIA

#pragma once

#include <uret/PropertyValue.h>

namespace kv::uret {

/// Something that happened: a name and its properties. One thread at a time.
struct Event {
    explicit Event(std::string name, bool mayBeCached = true);

    /// A map of "event", the name, and "properties", a map.
    PropertyValue data;
    /// Whether it is queued again after a failed upload, and kept for the next run.
    bool cacheable;
};

// Both throw boost::bad_get when the event's data has lost its form.

bool hasProperty(const Event& event, const std::string& name);

/// A missing property is created blank.
PropertyValue& eventProperty(Event& event, const std::string& name);

Event makeApplicationStartEvent(bool previousRunAbnormal);
Event makeApplicationEndEvent();

/// Is told how a request ended, with the response's body or the error's message. It must not throw.
using CompletionCallback = std::function<void(bool success, const std::string& text)>;

} // namespace kv::uret

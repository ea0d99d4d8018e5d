#include "EventQueueManager.h"

#include <uret/Vocabulary.h>

#include <algorithm>

namespace kv::uret {

void EventQueueManager::push(Event event, void* context, bool addSuperProperties, CompletionCallback callback)
{
    const std::lock_guard lock(mutex);
    if (addSuperProperties)
        complete(event, context);
    Json json = toJson(event.data);
    setEventProperty(json, property::wasCached, std::uint64_t{0});
    queue.push_back({std::move(json), event.cacheable, std::move(callback)});
    ++pushed;
}

void EventQueueManager::complete(Event& event, void* context) const
{
    for (const auto& [name, value] : staticSuperProperties) {
        if (!hasProperty(event, name))
            eventProperty(event, name) = value;
    }
    for (const auto& [name, getter] : dynamicSuperProperties) {
        if (hasProperty(event, name))
            continue;
        if (std::optional<PropertyValue> value = getter(context))
            eventProperty(event, name) = std::move(*value);
    }
}

void EventQueueManager::pushRaw(Json event)
{
    const std::lock_guard lock(mutex);
    queue.push_back({std::move(event)});
}

std::vector<EventQueueManager::Entry> EventQueueManager::takeEvents(std::size_t count)
{
    const std::lock_guard lock(mutex);
    std::vector<Entry> taken;
    for (; taken.size() < count && !queue.empty(); queue.pop_front())
        taken.push_back(std::move(queue.front()));
    return taken;
}

bool EventQueueManager::isEmpty() const
{
    const std::lock_guard lock(mutex);
    return queue.empty();
}

std::uint64_t EventQueueManager::pushCount() const
{
    const std::lock_guard lock(mutex);
    return pushed;
}

void EventQueueManager::addSuperProperty(const std::string& name, PropertyValue value)
{
    const std::lock_guard lock(mutex);
    dynamicSuperProperties.erase(name);
    staticSuperProperties[name] = std::move(value);
}

void EventQueueManager::addDynSuperProperty(const std::string& name, PropertyGetter getter)
{
    const std::lock_guard lock(mutex);
    staticSuperProperties.erase(name);
    dynamicSuperProperties[name] = std::move(getter);
}

void EventQueueManager::setCache(const boost::filesystem::path& file, std::size_t limit,
                                 const std::string& sessionProperty)
{
    const std::lock_guard lock(mutex);
    cachePath = file;
    cacheLimit = limit;
    sessionPropertyName = sessionProperty;
}

boost::filesystem::path EventQueueManager::activeCachePath() const
{
    const std::lock_guard lock(mutex);
    return cacheLimit != 0 ? cachePath : boost::filesystem::path();
}

void EventQueueManager::loadCache()
{
    const boost::filesystem::path file = activeCachePath();
    if (file.empty())
        return;
    try {
        Json events = readJsonFile(file);
        for (Json& event : events.as_array()) {
            if (setEventProperty(event, property::wasCached, std::uint64_t{1}))
                pushRaw(std::move(event));
        }
    } catch (const std::exception&) {
        // A cache that is missing, damaged or no array is an empty one.
    }
}

void EventQueueManager::saveCache()
{
    const boost::filesystem::path file = activeCachePath();
    if (file.empty())
        return;
    try {
        writeJsonFile(file, Json::array(takeCacheableEvents()));
    } catch (const std::exception&) {
        // Usage data is not worth troubling the user for.
    }
}

std::vector<Json> EventQueueManager::takeCacheableEvents()
{
    const std::lock_guard lock(mutex);
    std::vector<Json> events;
    for (Entry& entry : queue) {
        if (entry.cacheable)
            events.push_back(std::move(entry.event));
    }
    queue.clear();
    if (events.size() <= cacheLimit)
        return events;

    const auto sessionOf = [this](const Json& event) { return readSessionId(event, sessionPropertyName); };
    auto cut = events.end() - static_cast<std::ptrdiff_t>(cacheLimit);
    if (const std::int32_t dropped = sessionOf(*std::prev(cut)); dropped != 0)
        cut = std::find_if(cut, events.end(), [&](const Json& event) { return sessionOf(event) != dropped; });
    events.erase(events.begin(), cut);
    return events;
}

} // namespace kv::uret

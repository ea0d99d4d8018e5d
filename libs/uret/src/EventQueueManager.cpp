#include "EventQueueManager.h"

#include "Clock.h"

#include <uret/Vocabulary.h>

#include <gp/FileStorage.h>

#include <boost/filesystem/operations.hpp>

#include <algorithm>
#include <chrono>
#include <thread>

namespace kv::uret {

namespace {

/// An event as a process holds it after loading it from the cache, which marks it. The JSON text of an object is in the
/// order of its names, so that equal events give equal keys.
std::string cacheKey(Json event)
{
    setEventProperty(event, property::wasCached, std::uint64_t{1});
    return event.serialize();
}

bool wasLoadedFromCache(const Json& event)
{
    Json mark;
    return getEventProperty(event, property::wasCached, mark) && mark.is_number() && mark.as_number().to_uint64() == 1;
}

/// Held by a process while it reads the cache again and replaces it, so that two that stop at the same moment take
/// turns. The lock is on a file of its own beside the cache, because the cache itself is replaced by a rename.
class CacheLock {
public:
    explicit CacheLock(const boost::filesystem::path& cache)
    {
        boost::filesystem::path lockFile = cache;
        lockFile += ".lock";
        // Another process holds the lock only while it rereads and replaces the cache. One that hangs there must not
        // hold this one's stop for ever, so after a while, or when the lock file cannot even be made, the cache is
        // written without the lock: the events would be lost for sure otherwise.
        const Ticks giveUpAt = ticksAfter(patience);
        while (!storage.open(lockFile, KV::GP::StorageMode::ReadWrite, KV::GP::LockMode::FailAtOnce) &&
               boost::filesystem::exists(lockFile) && ticksNow() < giveUpAt)
            std::this_thread::sleep_for(retryInterval);
    }

private:
    static constexpr Ticks patience{2000};
    static constexpr std::chrono::milliseconds retryInterval{10};

    KV::GP::FileStorage storage;
};

} // namespace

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
            if (!setEventProperty(event, property::wasCached, std::uint64_t{1}))
                continue;
            rememberLoaded(event);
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
        const CacheLock lock(file);
        writeJsonFile(file, Json::array(takeCacheableEvents(eventsGainedSinceLoad(file))));
    } catch (const std::exception&) {
        // Usage data is not worth troubling the user for.
    }
}

void EventQueueManager::rememberLoaded(const Json& event)
{
    std::string key = event.serialize();
    const std::lock_guard lock(mutex);
    loadedFromCache.insert(std::move(key));
}

std::vector<Json> EventQueueManager::eventsGainedSinceLoad(const boost::filesystem::path& file)
{
    std::multiset<std::string> unmatched;
    {
        const std::lock_guard lock(mutex);
        unmatched.swap(loadedFromCache);
    }
    std::vector<Json> gained;
    try {
        Json stored = readJsonFile(file);
        for (Json& event : stored.as_array()) {
            if (!isEvent(event))
                continue;
            // What this process loaded is in its queue still, unless it has gone up.
            if (const auto loaded = unmatched.find(cacheKey(event)); loaded != unmatched.end())
                unmatched.erase(loaded);
            else
                gained.push_back(std::move(event));
        }
    } catch (const std::exception&) {
        // Nobody has saved anything usable.
    }
    return gained;
}

std::vector<Json> EventQueueManager::takeCacheableEvents(std::vector<Json> saved)
{
    const std::lock_guard lock(mutex);
    std::vector<Json> events;
    for (Entry& entry : queue) {
        if (entry.cacheable)
            events.push_back(std::move(entry.event));
    }
    queue.clear();
    // What others saved meanwhile is younger than what this process found in the file, which leads its queue, so it
    // goes before the first event that this process tracked itself: the limit is to drop the oldest.
    const auto firstTracked = std::ranges::find_if_not(events, wasLoadedFromCache);
    events.insert(firstTracked, std::make_move_iterator(saved.begin()), std::make_move_iterator(saved.end()));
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

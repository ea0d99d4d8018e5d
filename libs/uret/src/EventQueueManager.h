#pragma once

#include "Json.h"

#include <uret/Event.h>

#include <deque>
#include <mutex>
#include <set>

namespace kv::uret {

/// The events that wait for their upload, the properties that all of them get, and the file that keeps them from one
/// run to the next. Any thread.
class EventQueueManager {
public:
    struct Entry {
        Json event;
        bool cacheable = true;
        CompletionCallback callback{};
    };

    void push(Event event, void* context, bool addSuperProperties, CompletionCallback callback);

    /// For an event that has been queued before: it goes to the end as it is.
    void pushRaw(Json event);

    /// The oldest, `count` at most.
    std::vector<Entry> takeEvents(std::size_t count);

    bool isEmpty() const;

    /// How many events `push` has queued so far.
    std::uint64_t pushCount() const;

    // Each replaces an earlier property of the name, of either kind.

    void addSuperProperty(const std::string& name, PropertyValue value);
    void addDynSuperProperty(const std::string& name, PropertyGetter getter);

    void setCache(const boost::filesystem::path& file, std::size_t limit, const std::string& sessionProperty);

    // Neither does anything without a file and a limit, and neither reports a failure.

    void loadCache();

    /// Keeps what other processes have saved to the file since this one loaded it.
    void saveCache();

    /// Empties the queue. The events `saved` by others go before the first one that this process tracked itself.
    /// Beyond the cache's limit the oldest events go, and with them the rest of their run.
    std::vector<Json> takeCacheableEvents(std::vector<Json> saved = {});

private:
    void complete(Event& event, void* context) const;
    boost::filesystem::path activeCachePath() const;
    void rememberLoaded(const Json& event);
    /// What the file holds but did not hold when this process loaded it. Forgets what was loaded.
    std::vector<Json> eventsGainedSinceLoad(const boost::filesystem::path& file);

    mutable std::mutex mutex;
    boost::filesystem::path cachePath;
    std::size_t cacheLimit = 0;
    std::string sessionPropertyName;
    /// The JSON text of each event that this process has loaded from the file.
    std::multiset<std::string> loadedFromCache;
    std::deque<Entry> queue;
    std::uint64_t pushed = 0;
    PropertyMap staticSuperProperties;
    std::map<std::string, PropertyGetter> dynamicSuperProperties;
};

} // namespace kv::uret

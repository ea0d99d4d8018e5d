#pragma once

#include "AsyncHttpResult.h"
#include "Clock.h"
#include "Configuration.h"
#include "EventQueueManager.h"

#include <thread>

namespace kv::uret {

/// The thread that uploads the queue in batches, once its own download of the configuration has succeeded. After a
/// failure it pauses, until another event is queued at the latest.
///
/// Any thread may wake it; one thread at a time starts and stops it. Its mutex is taken before the queue's and is never
/// held during a request, so nobody who wakes it waits for the network.
class WorkerThread {
public:
    WorkerThread(EventQueueManager& events, HttpClient& httpClient, const ServiceSettings& serviceSettings);
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    /// Downloads the configuration without waiting for it. The thread takes up its work when that has ended, well or
    /// not.
    void updateFromInternetAndStart();

    /// To be called after an event has been queued.
    void wake();

    /// The thread goes on sending until the queue is empty, a request fails or the deadline passes. On return it has
    /// ended, and so have all requests.
    void stop(std::chrono::steady_clock::time_point deadline);

private:
    using Lock = std::unique_lock<std::mutex>;
    using Batch = std::vector<EventQueueManager::Entry>;

    void run();
    void sendWhileRunning(Lock& lock);
    void drain(Lock& lock);
    bool canSend() const;
    void processQueue(Lock& lock);
    void updateConfigurationRequest(Lock& lock);
    void uploadBatch(Lock& lock);
    void settle(Batch& batch, const AsyncHttpResult::Outcome& outcome);
    AsyncHttpResult::Outcome send(const std::string& serviceUrl, const std::string& body);

    /// Adds the token to the events themselves.
    static std::string buildRequestBody(Batch& batch, const std::string& projectToken);

    EventQueueManager& queue;
    HttpClient& client;
    const ServiceSettings& settings;

    std::mutex mutex;
    std::condition_variable condition;
    std::thread thread;
    bool stopRequested = false;
    std::chrono::steady_clock::time_point drainDeadline;
    bool configured = false;
    bool configurationRequestInFlight = false;
    /// Set by a failure: when the pause ends.
    std::optional<Ticks> retryTime;
    /// The queue's push count when the last request began; any other count ends the pause.
    std::uint64_t eventsSeen = 0;
};

} // namespace kv::uret

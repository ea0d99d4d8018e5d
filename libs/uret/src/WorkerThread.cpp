#include "WorkerThread.h"

#include "HttpClient.h"
#include "ThreadSetup.h"

#include <uret/Vocabulary.h>

#include <gp/Digest.h>

#include <windows/Threads.h>

namespace kv::uret {

namespace {

constexpr std::size_t eventsPerUpload = 50;
constexpr std::chrono::seconds uploadTimeLimit{10};
constexpr std::chrono::seconds pauseAfterFailure{300};

} // namespace

WorkerThread::WorkerThread(EventQueueManager& events, HttpClient& httpClient, const ServiceSettings& serviceSettings)
    : queue(events), client(httpClient), settings(serviceSettings)
{
}

void WorkerThread::updateFromInternetAndStart()
{
    Lock lock(mutex);
    if (thread.joinable())
        return;
    stopRequested = false;
    retryTime.reset();
    configurationRequestInFlight = true;
    thread = std::thread(&WorkerThread::run, this);
    lock.unlock();

    cfg::updateFromInternet(client, settings, [this](bool /*success*/) {
        const Lock completionLock(mutex);
        configurationRequestInFlight = false;
        condition.notify_all();
    });
}

void WorkerThread::wake()
{
    // Under the mutex, or the call could fall between the worker's look at the queue and its wait.
    const Lock lock(mutex);
    condition.notify_all();
}

void WorkerThread::stop(std::chrono::steady_clock::time_point deadline)
{
    Lock lock(mutex);
    stopRequested = true;
    drainDeadline = deadline;
    std::thread ending = std::move(thread);
    condition.notify_all();
    lock.unlock();

    if (ending.joinable())
        ending.join();
    client.waitForLastRequest();
}

void WorkerThread::run()
{
    try {
        setCurrentThreadDescription("URET_Worker");
    } catch (const std::runtime_error&) {
        // It works as well without a name.
    }
    setThreadPriorityLowest(GetCurrentThread());

    Lock lock(mutex);
    sendWhileRunning(lock);
    drain(lock);
}

void WorkerThread::sendWhileRunning(Lock& lock)
{
    while (!stopRequested) {
        if (retryTime) {
            waitUntil(condition, lock, *retryTime, [this] { return stopRequested || queue.pushCount() != eventsSeen; });
            retryTime.reset();
        } else if (canSend()) {
            processQueue(lock);
        } else {
            condition.wait(lock);
        }
    }
}

void WorkerThread::drain(Lock& lock)
{
    retryTime.reset();
    while (!retryTime && !queue.isEmpty() && std::chrono::steady_clock::now() < drainDeadline) {
        if (canSend())
            processQueue(lock);
        else
            condition.wait_until(lock, drainDeadline);
    }
}

bool WorkerThread::canSend() const
{
    return !configurationRequestInFlight && !queue.isEmpty();
}

void WorkerThread::processQueue(Lock& lock)
{
    if (configured)
        uploadBatch(lock);
    else
        updateConfigurationRequest(lock);
}

void WorkerThread::updateConfigurationRequest(Lock& lock)
{
    configurationRequestInFlight = true;
    eventsSeen = queue.pushCount();
    lock.unlock();
    cfg::updateFromInternet(client, settings, [this](bool success) {
        const Lock completionLock(mutex);
        configured = success;
        configurationRequestInFlight = false;
        if (!success)
            retryTime = ticksAfter(pauseAfterFailure);
        condition.notify_all();
    });
    lock.lock();
}

void WorkerThread::uploadBatch(Lock& lock)
{
    Batch batch = queue.takeEvents(eventsPerUpload);
    eventsSeen = queue.pushCount();
    lock.unlock();

    const cfg::Configuration configuration = cfg::current(settings);
    const auto outcome = send(configuration.serviceUrl, buildRequestBody(batch, configuration.projectToken));
    const Ticks pauseEnd = ticksAfter(pauseAfterFailure);
    settle(batch, outcome);

    lock.lock();
    if (!outcome.success)
        retryTime = pauseEnd;
}

void WorkerThread::settle(Batch& batch, const AsyncHttpResult::Outcome& outcome)
{
    for (EventQueueManager::Entry& entry : batch) {
        if (!outcome.success && entry.cacheable) {
            removeEventProperty(entry.event, property::token);
            queue.pushRaw(std::move(entry.event));
        }
        if (entry.callback)
            entry.callback(outcome.success, outcome.text);
    }
}

AsyncHttpResult::Outcome WorkerThread::send(const std::string& serviceUrl, const std::string& body)
{
    const auto result = std::make_shared<AsyncHttpResult>();
    const Ticks deadline = ticksAfter(uploadTimeLimit);
    client.post(serviceUrl, body, asyncCompletionCallback(result));
    return result->wait(deadline);
}

std::string WorkerThread::buildRequestBody(Batch& batch, const std::string& projectToken)
{
    std::vector<Json> events;
    for (EventQueueManager::Entry& entry : batch) {
        setEventProperty(entry.event, property::token, projectToken);
        events.push_back(entry.event);
    }
    return "ip=1&data=" + KV::GP::base64Encode(Json::array(std::move(events)).serialize());
}

} // namespace kv::uret

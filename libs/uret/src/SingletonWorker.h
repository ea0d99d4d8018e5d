#pragma once

#include "GeneralProperties.h"
#include "HttpClient.h"
#include "WorkerThread.h"

namespace kv::uret {

/// All that the library holds between its first use and `shutdown`. Any thread may track; the rest belongs to the
/// thread that starts and stops the library.
class SingletonWorker {
public:
    void init(const ApplicationInfo& application, bool addGeneralProperties, bool previousRunAbnormal);

    /// False when the user has opted out.
    bool track(Event event, void* context = nullptr, CompletionCallback callback = {});

    bool hasServer() const { return !settings.serverAddress.empty(); }

    /// Does nothing without a server.
    void startTransfer();

    /// Gives the worker a last moment for the queue.
    void stopTransfer();

    EventQueueManager queue;
    bool sendApplicationStart = true;
    bool sendApplicationEnd = true;

private:
    const ServiceSettings settings = ServiceSettings::read();
    HttpClient client;
    WorkerThread worker{queue, client, settings};
};

/// Creates it on first use. The pointer keeps it alive through a `shutdown` on another thread.
std::shared_ptr<SingletonWorker> getSingletonWorker();

/// The next use creates a fresh one.
void releaseSingletonWorker();

} // namespace kv::uret

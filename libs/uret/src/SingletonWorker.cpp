#include "SingletonWorker.h"

#include "Lasting.h"

#include <uret/Vocabulary.h>

namespace kv::uret {

namespace {

constexpr std::chrono::milliseconds drainTime{50};

Lasting<std::shared_ptr<SingletonWorker>> singleton;

} // namespace

void SingletonWorker::init(const ApplicationInfo& application, bool addGeneralProperties, bool previousRunAbnormal)
{
    const Ticks startTime = ticksNow();
    queue.loadCache();
    if (addGeneralProperties) {
        addGpSuperProperties(queue, application);
        queue.addDynSuperProperty(property::timeSinceAppStart, [startTime](void*) {
            return PropertyValue(std::int64_t{(ticksNow() - startTime) / std::chrono::seconds(1)});
        });
    }
    if (sendApplicationStart)
        track(makeApplicationStartEvent(previousRunAbnormal));
    if (application.flavour == ApplicationFlavour::Beta || application.flavour == ApplicationFlavour::Test)
        cfg::setProjectTokenOverride(settings.betaProjectToken);
    if (isTransferAllowed())
        startTransfer();
}

bool SingletonWorker::track(Event event, void* context, CompletionCallback callback)
{
    if (!isTransferAllowed())
        return false;
    queue.push(std::move(event), context, true, std::move(callback));
    worker.wake();
    return true;
}

void SingletonWorker::startTransfer()
{
    if (hasServer())
        worker.updateFromInternetAndStart();
}

void SingletonWorker::stopTransfer()
{
    worker.stop(std::chrono::steady_clock::now() + drainTime);
}

std::shared_ptr<SingletonWorker> getSingletonWorker()
{
    return singleton.use([](std::shared_ptr<SingletonWorker>& instance) {
        if (!instance)
            instance = std::make_shared<SingletonWorker>();
        return instance;
    });
}

void releaseSingletonWorker()
{
    singleton.set(nullptr);
}

} // namespace kv::uret

#include <uret/Tracking.h>

#include "Lasting.h"
#include "SessionMarker.h"
#include "SingletonWorker.h"
#include "StoredValues.h"
#include "TransferState.h"

#include <uret/Vocabulary.h>

namespace kv::uret {

namespace {

Lasting<std::unique_ptr<SessionMarker>> sessionMarker;

void useProductKey(const std::string& name)
{
    setProductKeyName(name);
    forgetTransferState();
}

} // namespace

void setEventCache(const boost::filesystem::path& file, std::size_t limit)
{
    getSingletonWorker()->queue.setCache(file, limit, property::sessionId);
}

void setProjectToken(const std::string& token)
{
    cfg::setProjectTokenOverride(token);
}

void setSendApplicationStart(bool send)
{
    getSingletonWorker()->sendApplicationStart = send;
}

void setSendApplicationEnd(bool send)
{
    getSingletonWorker()->sendApplicationEnd = send;
}

void init(const std::string& productKey, const KV::GP::VersionNumber& version, ApplicationFlavour flavour,
          bool addGeneralProperties)
{
    useProductKey(productKey);
    auto marker = std::make_unique<SessionMarker>(productKey);
    const bool previousRunAbnormal = marker->previousRunAbnormal;
    sessionMarker.set(std::move(marker));
    getSingletonWorker()->init({version, flavour}, addGeneralProperties, previousRunAbnormal);
}

bool shutdown()
{
    const auto library = getSingletonWorker();
    const bool pending = !library->queue.isEmpty();
    if (library->sendApplicationEnd)
        library->track(makeApplicationEndEvent());
    library->stopTransfer();
    library->queue.saveCache();
    releaseSingletonWorker();
    sessionMarker.set(nullptr);
    useProductKey(sharedKeyName);
    return pending;
}

bool track(Event event, void* context, CompletionCallback callback)
{
    return getSingletonWorker()->track(std::move(event), context, std::move(callback));
}

bool trackAndWait(Event event, void* context, std::chrono::milliseconds timeLimit)
{
    const auto library = getSingletonWorker();
    const auto result = std::make_shared<AsyncHttpResult>();
    const Ticks deadline = ticksAfter(timeLimit);
    return library->track(std::move(event), context, asyncCompletionCallback(result)) && library->hasServer() &&
           timeLimit > Ticks::zero() && result->wait(deadline).success;
}

void addSuperProperty(const std::string& name, PropertyValue value)
{
    getSingletonWorker()->queue.addSuperProperty(name, std::move(value));
}

void addDynSuperPropertyValue(const std::string& name, PropertyGetter getter)
{
    getSingletonWorker()->queue.addDynSuperProperty(name, std::move(getter));
}

bool isTransferAllowed()
{
    return readTransferAllowed() != TransferState::Forbidden;
}

void setTransferAllowed(bool allowed)
{
    const auto library = getSingletonWorker();
    const bool wasAllowed = isTransferAllowed();
    if (wasAllowed && !allowed)
        library->track(Event(event_name::optOut));
    // Before the wait for the network, so that the choice holds even if the user kills a host that seems to hang.
    storeTransferAllowed(allowed);
    if (wasAllowed && !allowed)
        library->stopTransfer();
    else if (allowed && !wasAllowed)
        library->startTransfer();
}

} // namespace kv::uret

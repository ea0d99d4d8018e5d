#pragma once

// What every event says about the user, the application and the machine. Gathered on the thread that starts the
// library.

#include <uret/Tracking.h>

#include <gp/Uuid.h>

namespace kv::commons {

/// Identifies a product.
using UPID = KV::GP::Uuid;

} // namespace kv::commons

namespace kv::uret {

class EventQueueManager;

struct ApplicationInfo {
    KV::GP::VersionNumber version;
    ApplicationFlavour flavour = ApplicationFlavour::Productive;
    std::optional<commons::UPID> productId{};
};

void addGpSuperProperties(EventQueueManager& queue, const ApplicationInfo& application);

} // namespace kv::uret

#pragma once

// Marks which module a process-wide resource belongs to. Constant: any thread.

namespace KV::GP::DETAIL {

class ResourceTrackerBase {
public:
    constexpr ResourceTrackerBase() = default;
    virtual ~ResourceTrackerBase() = default;
};

class TUResourceTracker final : public ResourceTrackerBase {
public:
    constexpr explicit TUResourceTracker(const char* owningModule) : moduleName(owningModule) {}

    const char* const moduleName;
};

} // namespace KV::GP::DETAIL

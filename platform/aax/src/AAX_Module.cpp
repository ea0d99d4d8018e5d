/*
 * Implements the shared part of a library's exports around three globals: the host, the number of
 * startups and the number of living objects. The first two are plain because they belong to the
 * main thread; the object count is atomic because objects may come and go on any thread.
 */
#include <aax/AAX_Module.h>

#include <atomic>

namespace {

AAX_IHost* startedBy = nullptr;
int starts = 0;
std::atomic<int> liveObjects = 0;

// Leaves null in the caller's pointer, so that it never reads a stale one beside the result.
template <typename T>
ACFResult answerNone(T** out, ACFResult result)
{
    if (out == nullptr)
        return ACFResult::InvalidPointer;
    *out = nullptr;
    return result;
}

} // namespace

ACFResult AAX_Module::Startup(AAX_IHost* host) noexcept
{
    startedBy = host;
    ++starts;
    return ACFResult::Ok;
}

ACFResult AAX_Module::Shutdown() noexcept
{
    // After two startups the first shutdown keeps the host and the second drops it. A surplus
    // shutdown is ignored, so the count cannot go negative.
    if (starts > 0 && --starts == 0)
        startedBy = nullptr;
    return ACFResult::Ok;
}

AAX_IHost* AAX_Module::Host() noexcept
{
    return startedBy;
}

ACFResult AAX_Module::RegisterPlugin(AAX_IHost* host, const ACFComponentDefinition** definition, Describe describe)
{
    // Static, because the host is handed its address and may read it after the call.
    static constexpr ACFComponentDefinition receipt;

    if (definition == nullptr)
        return ACFResult::InvalidPointer;
    *definition = nullptr;
    // The definition is already null here, so it stays null on each failure below, also when the
    // description throws.
    AAX_ICollection* collection = host != nullptr ? host->GetCollection() : nullptr;
    if (collection == nullptr)
        return ACFResult::InvalidPointer;
    if (describe(*collection) != AAX_Result::Success)
        return ACFResult::Unexpected;
    *definition = &receipt;
    return ACFResult::Ok;
}

ACFResult AAX_Module::RegisterComponent(const ACFComponentDefinition** definition) noexcept
{
    return answerNone(definition, ACFResult::False);
}

ACFResult AAX_Module::GetClassFactory(void** factory) noexcept
{
    return answerNone(factory, ACFResult::NotImplemented);
}

ACFResult AAX_Module::CanUnloadNow() noexcept
{
    return liveObjects == 0 ? ACFResult::Ok : ACFResult::False;
}

ACFResult AAX_Module::GetSDKVersion(std::uint64_t* version) noexcept
{
    if (version == nullptr)
        return ACFResult::InvalidPointer;
    *version = AAX_SdkVersion;
    return ACFResult::Ok;
}

AAX_Module::LiveObject::LiveObject() noexcept
{
    ++liveObjects;
}

AAX_Module::LiveObject::~LiveObject()
{
    --liveObjects;
}

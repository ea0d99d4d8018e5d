/*
 * Entry points through which an AAX host loads, queries and unloads the plug-in library. Most pass
 * straight to AAX_Module; startup and shutdown also bring ModuleStartup up and down around it.
 */
#include "ModuleStartup.h"

#include <aax/AAX_Module.h>
#include <ab/aax/EffectDescription.h>

namespace {

/// No exception may reach the host.
template <typename Call>
ACFResult guarded(Call call) noexcept
{
    // The function is noexcept, so an exception that left it would end the host's process through
    // std::terminate. Caught here, it becomes an ordinary failure result.
    try {
        return call();
    } catch (...) {
        return ACFResult::Unexpected;
    }
}

} // namespace

ACFResult ACFStartup(AAX_IHost* host) noexcept
{
    // The toolkit and framework come first; if they fail to start, AAX_Module is never started and
    // the host gets Unexpected.
    return guarded([host] { return ModuleStartup::startup() ? AAXACFStartup(host) : ACFResult::Unexpected; });
}

ACFResult ACFShutdown() noexcept
{
    return guarded([] {
        // Gives back one counted start; only the last one stops the framework.
        ModuleStartup::shutdown();
        return AAXACFShutdown();
    });
}

ACFResult AAXACFStartup(AAX_IHost* host) noexcept
{
    return AAX_Module::Startup(host);
}

ACFResult AAXACFShutdown() noexcept
{
    return AAX_Module::Shutdown();
}

ACFResult ACFRegisterPlugin(AAX_IHost* host, const ACFComponentDefinition** definition) noexcept
{
    return guarded([=] { return AAX_Module::RegisterPlugin(host, definition, GetEffectDescriptions); });
}

ACFResult ACFRegisterComponent(AAX_IHost* /*host*/, const ACFComponentDefinition** definition) noexcept
{
    return AAX_Module::RegisterComponent(definition);
}

ACFResult ACFGetClassFactory(AAX_IHost* /*host*/, const ACFIdentifier* /*classId*/,
                             const ACFIdentifier* /*interfaceId*/, void** factory) noexcept
{
    return AAX_Module::GetClassFactory(factory);
}

ACFResult ACFCanUnloadNow() noexcept
{
    return AAX_Module::CanUnloadNow();
}

ACFResult ACFGetSDKVersion(std::uint64_t* version) noexcept
{
    return AAX_Module::GetSDKVersion(version);
}

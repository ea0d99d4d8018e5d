/*
 * Connects an instance to the host's services and carries parameter values from the host to the
 * packets for the renderer. An update marks its packet as due, and GeneratePackets later posts
 * what is due.
 */
#include <aax/AAX_CEffectParameters.h>

AAX_Result AAX_CEffectParameters::Initialize(const AAX_InstanceServices& hostServices) noexcept
{
    try {
        services = hostServices;
        // Must come before EffectInit, so that parameters added there are registered with the
        // delegate at once.
        parameterManager.SetAutomationDelegate(services.automation);
        return EffectInit();
    } catch (...) {
        return AAX_Result::NullComponent;
    }
}

AAX_Result AAX_CEffectParameters::UpdateParameterNormalizedValue(std::string_view id, double normalized)
{
    AAX_IParameter* parameter = parameterManager.FindParameter(id);
    if (parameter == nullptr)
        return AAX_Result::InvalidParameterId;
    parameter->UpdateNormalizedValue(normalized);
    // Marked after the value is stored: the other way round, a dispatch in between could clear the
    // mark and send the old value.
    packetDispatcher.SetDirty(id);
    return AAX_Result::Success;
}

AAX_Result AAX_CEffectParameters::GeneratePackets()
{
    return services.controller != nullptr ? packetDispatcher.Dispatch(*services.controller) : AAX_Result::NullObject;
}

#pragma once

#include <aax/AAX_CPacketDispatcher.h>
#include <aax/AAX_IEffectParameters.h>
#include <aax/AAX_Module.h>

/// The base of a plug-in's parameters object: it keeps the host's services, the parameters and their packets. The
/// subclass fills it in `EffectInit` and answers the chunk calls. Threads as for the interface.
class AAX_CEffectParameters : public AAX_IEffectParameters {
public:
    /// Whatever `EffectInit` throws becomes `NullComponent`.
    AAX_Result Initialize(const AAX_InstanceServices& hostServices) noexcept final;

    const AAX_CParameterManager& GetParameterManager() const noexcept final { return parameterManager; }
    AAX_Result UpdateParameterNormalizedValue(std::string_view id, double normalized) override;
    AAX_Result GeneratePackets() override;
    void TimerWakeup() override {}

    /// A plug-in is free to ignore a notification.
    AAX_Result NotificationReceived(AAX_Notification /*type*/, std::span<const std::byte> /*data*/) override
    {
        return AAX_Result::Success;
    }

    AAX_IController* Controller() const noexcept { return services.controller; }
    const AAX_ITransport* Transport() const noexcept { return services.transport; }

protected:
    virtual AAX_Result EffectInit() = 0;

    AAX_CParameterManager& ParameterManager() noexcept { return parameterManager; }
    AAX_CPacketDispatcher& PacketDispatcher() noexcept { return packetDispatcher; }

private:
    AAX_Module::LiveObject live;
    AAX_InstanceServices services;
    AAX_CParameterManager parameterManager;
    AAX_CPacketDispatcher packetDispatcher{parameterManager};
};

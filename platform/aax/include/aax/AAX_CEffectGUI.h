#pragma once

#include <aax/AAX_IEffectGUI.h>
#include <aax/AAX_Module.h>

/// The base of a plug-in's view: it keeps what the host hands over and tells the subclass when to build and tear down.
/// Whatever one of those three steps throws becomes `NullComponent`. Main thread only.
class AAX_CEffectGUI : public AAX_IEffectGUI {
public:
    AAX_Result Initialize(const AAX_InstanceServices& hostServices, AAX_IEffectParameters* parameters) noexcept final;
    AAX_Result Uninitialize() noexcept final;
    AAX_Result SetViewContainer(AAX_IViewContainer* container) noexcept final;

    AAX_IController* GetController() const noexcept { return services.controller; }
    const AAX_ITransport* GetTransport() const noexcept { return services.transport; }
    AAX_IEffectParameters* GetEffectParameters() const noexcept { return effectParameters; }
    AAX_IViewContainer* GetViewContainer() const noexcept { return viewContainer; }

protected:
    /// At the end of `Initialize`.
    virtual void CreateViewContents() = 0;

    /// After a container was stored.
    virtual void CreateViewContainer() = 0;

    /// When the host takes the container away, which is still there during the call.
    virtual void DeleteViewContainer() = 0;

private:
    AAX_Result Run(void (AAX_CEffectGUI::*step)()) noexcept;

    AAX_Module::LiveObject live;
    AAX_InstanceServices services;
    AAX_IEffectParameters* effectParameters = nullptr;
    AAX_IViewContainer* viewContainer = nullptr;
};

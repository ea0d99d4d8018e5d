/*
 * Leads a plug-in's view through its life: contents first, then into a container, out of it again,
 * and finally the services are dropped. Each overridable step goes through Run, which turns
 * exceptions into a result because these entry points are noexcept.
 */
#include <aax/AAX_CEffectGUI.h>

AAX_Result AAX_CEffectGUI::Initialize(const AAX_InstanceServices& hostServices,
                                      AAX_IEffectParameters* parameters) noexcept
{
    services = hostServices;
    effectParameters = parameters;
    return Run(&AAX_CEffectGUI::CreateViewContents);
}

AAX_Result AAX_CEffectGUI::Uninitialize() noexcept
{
    // Without a container there is nothing to delete, which makes a second call harmless.
    const AAX_Result result = viewContainer != nullptr ? SetViewContainer(nullptr) : AAX_Result::Success;
    services = {};
    effectParameters = nullptr;
    return result;
}

AAX_Result AAX_CEffectGUI::SetViewContainer(AAX_IViewContainer* container) noexcept
{
    if (container != nullptr) {
        viewContainer = container;
        return Run(&AAX_CEffectGUI::CreateViewContainer);
    }
    const AAX_Result result = Run(&AAX_CEffectGUI::DeleteViewContainer);
    // Cleared only after the step, which can still use the container, and cleared even if the step
    // failed.
    viewContainer = nullptr;
    return result;
}

AAX_Result AAX_CEffectGUI::Run(void (AAX_CEffectGUI::*step)()) noexcept
{
    try {
        (this->*step)();
        return AAX_Result::Success;
    } catch (...) {
        return AAX_Result::NullComponent;
    }
}

#pragma once

#include <aax/AAX_IEffectParameters.h>
#include <aax/AAX_IViewContainer.h>

/// A plug-in's view as the host sees it. Main thread only. The host uninitialises it before it deletes it, and deletes
/// it before the instance's parameters object.
class AAX_IEffectGUI : public AAX_Interface {
public:
    virtual AAX_Result Initialize(const AAX_InstanceServices& services, AAX_IEffectParameters* parameters) noexcept = 0;
    virtual AAX_Result Uninitialize() noexcept = 0;

    /// Null takes the view out of the host's window.
    virtual AAX_Result SetViewContainer(AAX_IViewContainer* container) noexcept = 0;

    virtual AAX_Result GetViewSize(AAX_Point& size) const = 0;
    virtual AAX_Result SetControlHighlightInfo(std::string_view id, bool highlighted, std::int32_t colour) = 0;
};

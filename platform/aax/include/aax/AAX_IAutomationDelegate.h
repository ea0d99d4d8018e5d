#pragma once

#include <aax/Types.h>

/// Where a parameter reports to the host. Any thread but the audio thread. The host may call back before it returns.
class AAX_IAutomationDelegate : public AAX_Interface {
public:
    virtual void RegisterParameter(std::string_view id) = 0;
    virtual void UnregisterParameter(std::string_view id) = 0;

    /// A gesture begins and ends.
    virtual void PostTouchRequest(std::string_view id) = 0;
    virtual void PostReleaseRequest(std::string_view id) = 0;

    /// An edit, which the host records as automation and confirms with `UpdateParameterNormalizedValue`.
    virtual void PostSetValueRequest(std::string_view id, double normalized) = 0;

    /// What the host is to display; nothing is recorded or confirmed.
    virtual void PostCurrentValue(std::string_view id, double normalized) = 0;

    virtual void ParameterNameChanged(std::string_view id) = 0;
};

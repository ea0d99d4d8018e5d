#pragma once

#include <aax/Types.h>

/// The bits of a set of modifiers.
enum AAX_Modifier : std::uint32_t {
    AAX_ModifierShift = 1,
    AAX_ModifierControl = 2,
    AAX_ModifierAlt = 4,
    AAX_ModifierCommand = 8,
    AAX_ModifierSecondaryButton = 16,
};

/// The host's window around a plug-in's view. Main thread only.
class AAX_IViewContainer : public AAX_Interface {
public:
    /// The native parent window, an `HWND`.
    virtual void* GetPtr() = 0;

    virtual AAX_Result GetModifiers(std::uint32_t& modifiers) = 0;
    virtual AAX_Result SetViewSize(AAX_Point size) = 0;

    /// Offers the host a click on a parameter's control. `Success` means that the host took it.
    virtual AAX_Result HandleParameterMouseDown(std::string_view id, std::uint32_t modifiers) = 0;
    virtual AAX_Result HandleParameterMouseUp(std::string_view id, std::uint32_t modifiers) = 0;
};

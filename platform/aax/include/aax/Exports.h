#pragma once

// The nine functions through which a host reaches a plug-in library, all on its main thread. The library defines them
// with the help of `AAX_Module`; a host looks them up by name.

#include <aax/Descriptors.h>

enum class ACFResult : std::uint32_t {
    Ok = 0,
    False = 1,
    NotImplemented = 0x80004001,
    InvalidPointer = 0x80004003,
    Unexpected = 0x8000FFFF,
};

using ACFIdentifier = std::array<std::uint8_t, 16>;

/// Changes whenever an interface of this layer does: a host refuses a library that answers another.
inline constexpr std::uint64_t AAX_SdkVersion = 1;

/// The host as a library sees it.
class AAX_IHost : public AAX_Interface {
public:
    /// Null unless the host is asking for descriptions.
    virtual AAX_ICollection* GetCollection() = 0;
};

/// The receipt for a registration; it belongs to the library.
struct ACFComponentDefinition {
    std::uint64_t sdkVersion = AAX_SdkVersion;
};

#pragma GCC visibility push(default)
extern "C" {
ACFResult ACFStartup(AAX_IHost* host) noexcept;
ACFResult ACFShutdown() noexcept;
ACFResult AAXACFStartup(AAX_IHost* host) noexcept;
ACFResult AAXACFShutdown() noexcept;
ACFResult ACFRegisterPlugin(AAX_IHost* host, const ACFComponentDefinition** definition) noexcept;
ACFResult ACFRegisterComponent(AAX_IHost* host, const ACFComponentDefinition** definition) noexcept;
ACFResult ACFGetClassFactory(AAX_IHost* host, const ACFIdentifier* classId, const ACFIdentifier* interfaceId,
                             void** factory) noexcept;
ACFResult ACFCanUnloadNow() noexcept;
ACFResult ACFGetSDKVersion(std::uint64_t* version) noexcept;
}
#pragma GCC visibility pop

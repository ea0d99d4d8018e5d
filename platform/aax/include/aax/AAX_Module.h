#pragma once

#include <aax/Exports.h>

/// The standard behaviour of a library's exports. Main thread only.
class AAX_Module {
public:
    using Describe = AAX_Result (*)(AAX_ICollection& collection);

    /// Keeps the host until as many shutdowns have followed.
    static ACFResult Startup(AAX_IHost* host) noexcept;
    static ACFResult Shutdown() noexcept;

    /// The host that started the library; null while it is not started.
    static AAX_IHost* Host() noexcept;

    /// Has `describe` fill the host's collection. What it throws passes through.
    static ACFResult RegisterPlugin(AAX_IHost* host, const ACFComponentDefinition** definition, Describe describe);

    /// A plug-in has no components or classes besides what its description names.
    static ACFResult RegisterComponent(const ACFComponentDefinition** definition) noexcept;
    static ACFResult GetClassFactory(void** factory) noexcept;

    /// `False` while the host still holds an object of the library's.
    static ACFResult CanUnloadNow() noexcept;
    static ACFResult GetSDKVersion(std::uint64_t* version) noexcept;

    /// A member of every object that the host is handed. Any thread.
    class LiveObject {
    public:
        LiveObject() noexcept;
        ~LiveObject();
        LiveObject(const LiveObject&) = delete;
        LiveObject& operator=(const LiveObject&) = delete;
    };
};

#pragma once

#include <aax/Exports.h>

#include <filesystem>

namespace host {

/// A plug-in library that is loaded but not started, and its nine exports. Main thread only.
class Library {
public:
    struct Exports {
        decltype(&ACFStartup) startup;
        decltype(&ACFShutdown) shutdown;
        decltype(&AAXACFStartup) kitStartup;
        decltype(&AAXACFShutdown) kitShutdown;
        decltype(&ACFRegisterPlugin) registerPlugin;
        decltype(&ACFRegisterComponent) registerComponent;
        decltype(&ACFGetClassFactory) getClassFactory;
        decltype(&ACFCanUnloadNow) canUnloadNow;
        decltype(&ACFGetSDKVersion) getSdkVersion;
    };

    /// The plug-in's file, by its name, in the lib folder beside the running program's own. Throws `Error` when it is
    /// not there.
    static std::filesystem::path findInstalled();

    /// Throws `Error` for a file that cannot be loaded, lacks an export or was built against another AAX layer.
    explicit Library(const std::filesystem::path& file = findInstalled());

    const Exports& exports() const noexcept { return functions; }

private:
    struct Unload {
        void operator()(void* handle) const noexcept;
    };

    std::unique_ptr<void, Unload> handle;
    Exports functions{};
};

} // namespace host

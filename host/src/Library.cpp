/*
 * Finds the installed plug-in, loads it as a shared library and looks up its entry points. The
 * constructor either ends with a full function table and a matching SDK version or throws an
 * Error.
 */
#include <host/Library.h>

#include <host/Error.h>

#include <dlfcn.h>

namespace host {

namespace {

template <typename Function>
void resolve(void* handle, const char* name, Function& function)
{
    // Throws on the first missing symbol, so a constructed Library has no null entry among those
    // resolved.
    function = reinterpret_cast<Function>(dlsym(handle, name));
    if (function == nullptr)
        throw Error(std::string("the plug-in does not export ") + name);
}

} // namespace

// Also runs when the constructor throws after dlopen, because the handle member is complete by
// then.
void Library::Unload::operator()(void* handle) const noexcept
{
    dlclose(handle);
}

// The path follows the running executable, not the working directory: a host at /opt/x/bin/host
// looks in /opt/x/lib.
std::filesystem::path Library::findInstalled()
{
    // By its own name: another ".aaxplugin" beside it, a backup copy or a second plug-in, is not the one to load.
    const std::filesystem::path file =
        std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "lib" / TESSARO_PLUGIN_FILE;
    std::error_code unknown;
    // With the error code a path that cannot be examined counts as absent instead of throwing a
    // filesystem error.
    if (!std::filesystem::is_regular_file(file, unknown))
        throw Error("there is no plug-in at " + file.string());
    return file;
}

// RTLD_NOW makes unresolved symbols fail here rather than in the middle of a later call;
// RTLD_LOCAL keeps the plug-in's symbols from being used by libraries loaded afterwards.
Library::Library(const std::filesystem::path& file) : handle(dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL))
{
    if (!handle)
        throw Error(std::string("cannot load the plug-in: ") + dlerror());

    resolve(handle.get(), "ACFStartup", functions.startup);
    resolve(handle.get(), "ACFShutdown", functions.shutdown);
    resolve(handle.get(), "AAXACFStartup", functions.kitStartup);
    resolve(handle.get(), "AAXACFShutdown", functions.kitShutdown);
    resolve(handle.get(), "ACFRegisterPlugin", functions.registerPlugin);
    resolve(handle.get(), "ACFRegisterComponent", functions.registerComponent);
    resolve(handle.get(), "ACFGetClassFactory", functions.getClassFactory);
    resolve(handle.get(), "ACFCanUnloadNow", functions.canUnloadNow);
    resolve(handle.get(), "ACFGetSDKVersion", functions.getSdkVersion);

    std::uint64_t version = 0;
    // The versions must be equal; a newer or older one is refused as well.
    if (functions.getSdkVersion(&version) != ACFResult::Ok || version != AAX_SdkVersion)
        throw Error(file.string() + " was built for another version of this host");
}

} // namespace host

/*
 * Finds loaded modules by name or address, and from a handle finds the module's file or one of its
 * functions. Lookups load nothing and keep no reference; `GetModuleHandleExW` adds one unless its
 * flags say otherwise. The program itself is a case apart throughout, because its handle may be
 * null and its link map has no file name.
 */
#include <windows/Modules.h>

#include "Failure.h"
#include "Text.h"

#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <climits>
#include <filesystem>

using namespace windows;

// A module's handle is the loader's own: what `dlopen` answers, which is the address of the module's link map.

namespace {

const link_map* mapOf(HMODULE module)
{
    return reinterpret_cast<const link_map*>(module);
}

HMODULE moduleAt(const void* address)
{
    Dl_info symbol{};
    void* map = nullptr;
    return dladdr1(address, &symbol, &map, RTLD_DL_LINKMAP) ? static_cast<HMODULE>(map) : nullptr;
}

bool isSystemModule(WideStringView name)
{
    constexpr WideStringView systemModules[] = {u"kernel32", u"user32", u"shcore"};
    // "KERNEL32.DLL" and "kernel32" are the same module. A name that is just ".dll" is left whole.
    if (name.size() > 4 && equalIgnoringCase(name.substr(name.size() - 4), u".dll"))
        name.remove_suffix(4);
    return std::ranges::any_of(systemModules, [&](WideStringView known) { return equalIgnoringCase(known, name); });
}

HMODULE moduleNamed(LPCWSTR name)
{
    // The system modules all live in this one library, which is found through the address of a
    // function of its own.
    if (name && isSystemModule(name))
        return moduleAt(reinterpret_cast<const void*>(&isSystemModule));
    // RTLD_NOLOAD answers null for a module that is not loaded yet, but for a loaded one it still
    // adds a reference. That is given back at once, so the handle stays good only while somebody
    // else keeps the module loaded.
    void* module = dlopen(name ? fromWidePath(name).c_str() : nullptr, RTLD_LAZY | RTLD_NOLOAD);
    if (module)
        dlclose(module);
    return static_cast<HMODULE>(module);
}

bool isProgram(HMODULE module)
{
    // The loader records the main program under an empty name.
    return !module || *mapOf(module)->l_name == '\0';
}

std::filesystem::path fileOf(HMODULE module)
{
    std::error_code ignored;
    if (isProgram(module))
        return std::filesystem::read_symlink("/proc/self/exe", ignored);
    const std::filesystem::path loadedAs = mapOf(module)->l_name;
    if (loadedAs.is_absolute())
        return std::filesystem::weakly_canonical(loadedAs, ignored);
    // The working folder may have changed since the module was loaded; the loader remembers what it was.
    char folder[PATH_MAX] = {};
    dlinfo(module, RTLD_DI_ORIGIN, folder);
    return std::filesystem::weakly_canonical(folder / loadedAs.filename(), ignored);
}

} // namespace

HMODULE GetModuleHandleW(LPCWSTR name)
{
    const HMODULE module = moduleNamed(name);
    return module ? module : failWith<HMODULE>(ERROR_MOD_NOT_FOUND);
}

BOOL GetModuleHandleExW(DWORD flags, LPCWSTR nameOrAddress, HMODULE* module)
{
    if (!module)
        return failWith(ERROR_INVALID_PARAMETER);
    *module = flags & GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS ? moduleAt(nameOrAddress) : moduleNamed(nameOrAddress);
    if (!*module)
        return failWith(ERROR_MOD_NOT_FOUND);
    // Opened for the reference alone, which the caller then owns. The program needs none, as it is
    // not unloaded while it runs.
    if (!(flags & GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT) && !isProgram(*module))
        dlopen(mapOf(*module)->l_name, RTLD_LAZY | RTLD_NOLOAD);
    return TRUE;
}

DWORD GetModuleFileNameW(HMODULE module, LPWSTR path, DWORD size)
{
    const WideString file = toWidePath(fileOf(module).native());
    if (file.empty())
        return failWith<DWORD>(ERROR_MOD_NOT_FOUND);
    copyTerminated(file, path, size);
    // Needs room for the terminator as well: a path of 10 units with a size of 10 answers 10 and
    // sets the last error.
    if (file.size() < size)
        return static_cast<DWORD>(file.size());
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return size;
}

FARPROC GetProcAddress(HMODULE module, LPCSTR name)
{
    // Only a module that has been opened can be searched, and this one may have come in as another's dependency.
    void* opened = dlopen(isProgram(module) ? nullptr : mapOf(module)->l_name, RTLD_LAZY | RTLD_NOLOAD);
    if (!opened)
        return failWith<FARPROC>(ERROR_MOD_NOT_FOUND);
    void* address = dlsym(opened, name);
    // Gives back the reference taken above. The address outlives it because the module was already
    // loaded by somebody else.
    dlclose(opened);
    return address ? reinterpret_cast<FARPROC>(address) : failWith<FARPROC>(ERROR_PROC_NOT_FOUND);
}

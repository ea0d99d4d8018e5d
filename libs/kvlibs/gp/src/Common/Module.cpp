#include <gp/Module.h>

#include <windows/Modules.h>

namespace KV::GP {

namespace {

HMODULE findOwnModule()
{
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, reinterpret_cast<LPCWSTR>(&findOwnModule), &module);
    return module;
}

} // namespace

HMODULE getModuleHandle()
{
    static HMODULE module = findOwnModule();
    return module;
}

HMODULE& getModuleHandleInto(HMODULE& out)
{
    return out = getModuleHandle();
}

} // namespace KV::GP

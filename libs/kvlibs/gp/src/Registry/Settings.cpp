#include <gp/Settings.h>

#include "Registry/RegistryAccess.h"

#include <gp/ATLRegistryImpl.h>

namespace KV::GP::Settings {
namespace {

std::unique_ptr<DETAIL::ATLRegistryImpl> store;

} // namespace

bool initialize(const std::string& productName)
{
    const std::lock_guard lock(DETAIL::registryMutex);
    store = std::make_unique<DETAIL::ATLRegistryImpl>();
    store->open(productName);
    return true;
}

bool terminate()
{
    const std::lock_guard lock(DETAIL::registryMutex);
    if (store)
        store->flush();
    store.reset();
    return true;
}

bool readString(const char* name, const char* defaultValue, std::string& out, Scope scope)
{
    const std::lock_guard lock(DETAIL::registryMutex);
    if (store && store->readString(name, out, scope))
        return true;
    out = defaultValue ? defaultValue : "";
    return false;
}

bool readInt(const char* name, std::int32_t defaultValue, std::int32_t& out, Scope scope)
{
    const std::lock_guard lock(DETAIL::registryMutex);
    out = defaultValue;
    return store && store->readInt(name, defaultValue, out, scope);
}

} // namespace KV::GP::Settings

#include <gp/ATLRegistryImpl.h>

#include "Registry/ElevatedWriter.h"
#include "Registry/RegistryAccess.h"

#include <algorithm>
#include <bit>

namespace KV::GP::DETAIL {
namespace {

bool deleteTree(HKEY parent, const char* subKey)
{
    const HKEY key = openKey(parent, subKey, KEY_READ | KEY_WRITE);
    if (!key)
        return false;
    bool emptied = true;
    char child[256];
    while (emptied && RegEnumKeyA(key, 0, child, sizeof child) == ERROR_SUCCESS)
        emptied = deleteTree(key, child);
    RegCloseKey(key);
    return emptied && RegDeleteKeyA(parent, subKey) == ERROR_SUCCESS;
}

} // namespace

void ATLRegistryImpl::open(const std::string& product)
{
    close();
    productName = product;
    userKey.reset(createKey(HKEY_CURRENT_USER, makerKeyPath("Software", productName), 0));

    const std::string machinePath = makerKeyPath("SOFTWARE", productName);
    if (!forceMachineReadOnly)
        machineKey.reset(createKey(HKEY_LOCAL_MACHINE, machinePath, KEY_WOW64_64KEY));
    machineReadOnly = !machineKey;
    if (machineReadOnly)
        machineKey.reset(openKey(HKEY_LOCAL_MACHINE, machinePath, KEY_READ | KEY_WOW64_64KEY));
    machineKey32.reset(openKey(HKEY_LOCAL_MACHINE, machinePath, KEY_READ | KEY_WOW64_32KEY));
}

void ATLRegistryImpl::close()
{
    userKey.reset();
    machineKey.reset();
    machineKey32.reset();
}

bool ATLRegistryImpl::connectElevatedWriter()
{
    if (!writer)
        writer = createElevatedWriter();
    return writer && writer->setKeyName(toBstr(productName).get()) == S_OK;
}

std::vector<HKEY> ATLRegistryImpl::keysToRead(Scope scope) const
{
    switch (scope) {
    case Scope::User:
        return {userKey.get()};
    case Scope::Machine:
        return {machineKey.get(), machineKey32.get()};
    case Scope::Both:
        return {userKey.get(), machineKey.get(), machineKey32.get()};
    }
    return {};
}

HKEY ATLRegistryImpl::keyOf(Scope scope) const
{
    return scope == Scope::User ? userKey.get() : machineKey.get();
}

HKEY ATLRegistryImpl::keyToWrite(Scope scope) const
{
    return scope == Scope::Machine && forceMachineReadOnly ? nullptr : keyOf(scope);
}

template <typename Number>
bool ATLRegistryImpl::readNumber(const char* name, Number defaultValue, Number& out, Scope scope) const
{
    const WideString wideName = utf8ToWide(name);
    for (const HKEY key : keysToRead(scope)) {
        DWORD bits = 0;
        DWORD size = sizeof bits;
        auto* bytes = reinterpret_cast<BYTE*>(&bits);
        if (RegQueryValueExW(key, wideName.c_str(), nullptr, nullptr, bytes, &size) == ERROR_SUCCESS) {
            out = std::bit_cast<Number>(bits);
            return true;
        }
    }
    out = defaultValue;
    return false;
}

bool ATLRegistryImpl::readFloat(const char* name, float defaultValue, float& out, Scope scope)
{
    return readNumber(name, defaultValue, out, scope);
}

bool ATLRegistryImpl::readUnsigned(const char* name, std::uint32_t defaultValue, std::uint32_t& out, Scope scope)
{
    return readNumber(name, defaultValue, out, scope);
}

bool ATLRegistryImpl::readInt(const char* name, std::int32_t defaultValue, std::int32_t& out, Scope scope)
{
    return readNumber(name, defaultValue, out, scope);
}

bool ATLRegistryImpl::readString(const char* name, std::string& out, Scope scope)
{
    return std::ranges::any_of(keysToRead(scope), [&](HKEY key) { return queryString(key, name, out); });
}

bool ATLRegistryImpl::writeFloat(const char* name, float value, Scope scope)
{
    return writeInt(name, std::bit_cast<std::int32_t>(value), scope);
}

bool ATLRegistryImpl::writeUnsigned(const char* name, std::uint32_t value, Scope scope)
{
    return writeInt(name, static_cast<std::int32_t>(value), scope);
}

bool ATLRegistryImpl::writeInt(const char* name, std::int32_t value, Scope scope)
{
    if (writesElevated(scope))
        return connectElevatedWriter() && writer->writeDWORD(toBstr(name).get(), static_cast<DWORD>(value)) == S_OK;
    return storeDword(keyToWrite(scope), name, static_cast<DWORD>(value));
}

bool ATLRegistryImpl::writeString(const char* name, const std::string& value, Scope scope)
{
    if (writesElevated(scope))
        return connectElevatedWriter() && writer->writeString(toBstr(name).get(), toBstr(value).get()) == S_OK;
    return storeString(keyToWrite(scope), name, value);
}

bool ATLRegistryImpl::selectElevatedBase(bool view32)
{
    const std::string base = makerKeyPath(view32 ? "SOFTWARE\\Wow6432Node" : "SOFTWARE", "");
    return connectElevatedWriter() && writer->setBasePath(toBstr(base).get()) == S_OK;
}

bool ATLRegistryImpl::deleteValue(const char* name, Scope scope)
{
    return RegDeleteValueA(keyOf(scope), name) == ERROR_SUCCESS;
}

bool ATLRegistryImpl::deleteKey(const char* subKey, Scope scope)
{
    return deleteTree(keyOf(scope), subKey);
}

void ATLRegistryImpl::flush()
{
    RegFlushKey(userKey.get());
    RegFlushKey(machineKey.get());
}

} // namespace KV::GP::DETAIL

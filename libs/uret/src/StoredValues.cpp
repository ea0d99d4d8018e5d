#include "StoredValues.h"

#include "Lasting.h"

#include <gp/RegistryKey.h>

using KV::GP::RegistryKey;

namespace kv::uret {

namespace {

Lasting<std::optional<std::string>> productKey;

} // namespace

std::string productKeyName()
{
    return productKey.get().value_or(sharedKeyName);
}

void setProductKeyName(const std::string& name)
{
    productKey.set(name);
}

std::optional<std::int32_t> readStoredInt(const std::string& keyName, const std::string& valueName)
{
    RegistryKey key;
    std::int32_t value = 0;
    if (openMakerRegistryKey(key, keyName, RegistryKey::openUserForReading) && key.readInt(valueName, value))
        return value;
    return std::nullopt;
}

std::optional<std::string> readStoredString(const std::string& keyName, const std::string& valueName)
{
    RegistryKey key;
    std::string value;
    if (openMakerRegistryKey(key, keyName, RegistryKey::openUserForReading) && key.readString(valueName, value))
        return value;
    return std::nullopt;
}

bool storeInt(const std::string& keyName, const std::string& valueName, std::int32_t value)
{
    RegistryKey key;
    return openMakerRegistryKey(key, keyName, RegistryKey::openUserForWriting) && key.writeInt(valueName, value);
}

bool storeString(const std::string& keyName, const std::string& valueName, const std::string& value)
{
    RegistryKey key;
    return openMakerRegistryKey(key, keyName, RegistryKey::openUserForWriting) && key.writeString(valueName, value);
}

} // namespace kv::uret

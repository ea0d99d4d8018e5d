#pragma once

// What the registry key and the settings store share. Texts are UTF-8, and a null key fails like a missing one.

#include <windows/Registry.h>

#include <mutex>

namespace KV::GP::DETAIL {

/// Serialises all of the foundation's registry access.
extern std::recursive_mutex registryMutex;

/// "<parent>\Korvo\<subKey>"
std::string makerKeyPath(const char* parent, const std::string& subKey);

/// Null on failure. Creating asks for all access.
HKEY openKey(HKEY parent, const std::string& path, REGSAM access);
HKEY createKey(HKEY parent, const std::string& path, REGSAM view);

bool isStringType(DWORD type);

/// The text of a string value, up to its first terminator or else to its end.
bool queryString(HKEY key, const std::string& name, std::string& out);

bool storeDword(HKEY key, const std::string& name, DWORD value);
bool storeString(HKEY key, const std::string& name, const std::string& value);

} // namespace KV::GP::DETAIL

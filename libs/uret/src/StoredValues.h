#pragma once

// The library's values in the user's registry, in keys below the maker's. A value that cannot be read is missing.
// Any thread.

#include <cstdint>
#include <optional>
#include <string>

namespace kv::uret {

/// What all of the maker's products have in common.
inline constexpr const char* sharedKeyName = "Shared";

/// The shared key while the library is stopped.
std::string productKeyName();
void setProductKeyName(const std::string& name);

std::optional<std::int32_t> readStoredInt(const std::string& keyName, const std::string& valueName);
std::optional<std::string> readStoredString(const std::string& keyName, const std::string& valueName);

bool storeInt(const std::string& keyName, const std::string& valueName, std::int32_t value);
bool storeString(const std::string& keyName, const std::string& valueName, const std::string& value);

} // namespace kv::uret

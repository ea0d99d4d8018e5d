#pragma once

// The product's settings, from the registry key "Software\Korvo\<product>". Any thread.

#include <cstdint>
#include <string>

namespace KV::GP::Settings {

enum class Scope {
    User,
    Machine, ///< The 64-bit view, then the 32-bit view.
    Both     ///< Reads the user's value, else the machine's. Writes to the machine, elevated if need be.
};

/// Both always answer true. Outside the time between them no setting is found.
bool initialize(const std::string& productName);
bool terminate();

/// Both answer false, with the default in `out`, when there is no such setting.
bool readString(const char* name, const char* defaultValue, std::string& out, Scope scope);
bool readInt(const char* name, std::int32_t defaultValue, std::int32_t& out, Scope scope);

} // namespace KV::GP::Settings

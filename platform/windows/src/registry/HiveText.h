#pragma once

// A hive as the text of a registry export. `rootName` is the like of "HKEY_CURRENT_USER". Any thread.

#include "registry/Hive.h"

namespace windows {

struct ParsedHive {
    Hive hive;            ///< All that could be understood.
    bool damaged = false; ///< Some line could not.
};

ParsedHive parseHive(std::string_view text, std::string_view rootName);
std::string formatHive(const Hive& hive, std::string_view rootName);

/// Whether a key can have this path: it must fit on one line, and keep within the registry's limit on depth.
bool isValidKeyPath(WideStringView path);

} // namespace windows

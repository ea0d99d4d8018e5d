#pragma once

// Where the user's files go, by the environment as it is at the call. An empty path means that there is no such place.
// Any thread.

#include <filesystem>

namespace windows {

/// The folder that TESSARO_HOME names.
std::filesystem::path privateHome();

std::filesystem::path configFolder();

} // namespace windows

#pragma once

// Reading the small text files of procfs and sysfs. What cannot be read is empty. Any thread.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace windows {

/// The place of a path like "sys/block", which a test may have moved.
std::filesystem::path systemPath(const std::filesystem::path& relative);

/// Without the white space at its ends.
std::string readText(const std::filesystem::path& file);

/// A folder's entries, sorted by name.
std::vector<std::filesystem::path> entriesOf(const std::filesystem::path& folder);

/// Those of a folder's entries that are named by a prefix and a number, like "cpu12".
std::vector<std::filesystem::path> numberedEntriesOf(const std::filesystem::path& folder, std::string_view prefix);

/// The value of the first line of the form "<name><separator><value>".
std::string fieldOf(std::string_view lines, std::string_view name, char separator);

/// The number that a text begins with, or 0.
std::uint64_t leadingNumber(std::string_view text, int base = 10);

} // namespace windows

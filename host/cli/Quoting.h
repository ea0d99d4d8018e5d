#pragma once

// How a message shows what the user gave or what a file holds, so that it stays one line and says where a name or a
// value ends. Any thread.

#include <fmt/format.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace host::cli {

/// Between double quotes, with a line break, a tab, any other control character, a quote and a backslash escaped as C
/// writes them: `"Mix=4\n0%"`. For every value and name that a message quotes.
inline std::string inQuotes(std::string_view text)
{
    return fmt::format("{:?}", text);
}

/// A file's name or an option as it is, unless `inQuotes` would escape any of it; then quoted.
inline std::string shown(const std::filesystem::path& file)
{
    const std::string name = file.string();
    const std::string asQuoted = inQuotes(name);
    return asQuoted.size() == name.size() + 2 ? name : asQuoted;
}

} // namespace host::cli

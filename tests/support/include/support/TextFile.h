#pragma once

// Whole files as strings. Any thread.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace support {

/// Also creates the folders on the way.
inline void writeTextFile(const std::filesystem::path& file, const std::string& text)
{
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

/// Empty for a file that is not there.
inline std::string readTextFile(const std::filesystem::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), {}};
}

} // namespace support

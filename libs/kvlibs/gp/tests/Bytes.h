#pragma once

#include <gp/IStorage.h>

#include <support/TemporaryHome.h>

#include <boost/filesystem/path.hpp>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

/// "01 FF" as two bytes.
inline std::string fromHex(const std::string& text)
{
    std::istringstream digits(text);
    std::string bytes;
    for (unsigned int byte = 0; digits >> std::hex >> byte;)
        bytes += static_cast<char>(byte);
    return bytes;
}

/// As many of the next `count` bytes as the storage delivers.
inline std::string take(KV::GP::IStorage& storage, std::size_t count)
{
    std::string bytes(count, '?');
    bytes.resize(storage.read(bytes.data(), count));
    return bytes;
}

inline boost::filesystem::path scratchFile(const std::string& name)
{
    return (support::home() / name).string();
}

inline boost::filesystem::path writeScratchFile(const std::string& name, const std::string& bytes)
{
    std::ofstream(scratchFile(name).string(), std::ios::binary) << bytes;
    return scratchFile(name);
}

inline std::string contentOf(const boost::filesystem::path& path)
{
    std::ifstream file(path.string(), std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

/*
 * Helpers for the preset tests that read and write whole files as bytes and reduce a preset list
 * to names. Comparing those names checks content, order and numbering at once.
 */
#pragma once

#include <support/PresetWorld.h>

#include <boost/filesystem/fstream.hpp>

#include <iterator>

namespace support {

using Names = std::vector<std::string>;

inline Bytes contentOf(const PresetWorld::Path& file)
{
    boost::filesystem::ifstream stream(file, std::ios::binary);
    // Stream buffer iterators take the bytes as they are, without skipping white space.
    return {std::istreambuf_iterator<char>(stream), {}};
}

inline void putFile(const PresetWorld::Path& file, const Bytes& content)
{
    boost::filesystem::create_directories(file.parent_path());
    boost::filesystem::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(content.data()), std::ssize(content));
}

/// The entries' names; one whose index is not its position is marked.
inline Names namesOf(const KV::FXF::DB::PresetList& presets)
{
    Names names;
    // One name is added per preset, so the number of names so far is the position of the preset at
    // hand.
    for (const auto& preset : presets)
        names.push_back(preset.index == std::ssize(names) && !preset.isNone ? preset.name : "misnumbered");
    return names;
}

} // namespace support

#pragma once

#include <boost/filesystem/path.hpp>

#include <cstdint>
#include <span>

namespace KV::GP {

/// Writes the bytes beside the file and then renames them over it, so that the file is always whole: the old one if
/// this answers false, else the new one. Any thread.
bool replaceFile(const boost::filesystem::path& file, std::span<const std::uint8_t> bytes);

} // namespace KV::GP

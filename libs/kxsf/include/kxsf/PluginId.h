#pragma once

// The MessagePack map in a KXS file that says which plug-in wrote it. Any thread.

#include <kxsf/KXSFile.h>

#include <iosfwd>

namespace kxsf {

/// False when the bytes hold no map or leave the file without an identifier. Throws on malformed MessagePack and on
/// identifiers that are not 32-bit unsigned numbers.
bool readPluginId(const void* bytes, std::size_t length, KXSFile& file);

/// False, with nothing written, when the file has no identifier.
bool writePluginId(std::ostream& stream, const KXSFile& file);

} // namespace kxsf

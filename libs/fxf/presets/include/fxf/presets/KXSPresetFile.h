#pragma once

// KXS files on disk. Any thread.

#include <fxf/presets/PresetFolders.h>
#include <kxsf/KXSFile.h>

namespace KV::FXF::DB {

/// False for a file that is missing or damaged, or that names no plug-in.
bool readKXSFile(const Path& file, kxsf::KXSFile& content);

/// A file that is there already survives a failure.
bool writeKXSFile(const Path& file, const kxsf::KXSFile& content);

} // namespace KV::FXF::DB

#pragma once

// Each reader appends a file's entries to a list, and answers false if the file cannot be read.

#include <fxf/presets/Preset.h>

namespace KV::FXF::DB {

/// An entry is named after its file; a user file that was renamed is rewritten so that its content agrees.
bool readKVSEntries(const Path& file, PresetList& target, bool isFactory, std::uint32_t authoringAppId);

bool readKXSEntry(const Path& file, PresetList& target, bool isFactory);

} // namespace KV::FXF::DB

#pragma once

// Where the header saves a preset that the user has named. Any thread.

#include <fxf/presets/Preset.h>

namespace KV::FXF::COMP {

/// Whether the name can be that of a file on Windows; one that can never leads to another folder.
bool isValidPresetName(const std::string& name);

/// The whole name plus the extension, beside `current` if that is one of the user's presets and else in the user's
/// folder, which is created. Throws std::runtime_error if the system has no such folder.
DB::Path fileForNewPreset(const std::string& validName, const DB::Preset& current);

} // namespace KV::FXF::COMP

#pragma once

// The stored form of a preset entry, in projects and A/B slots. Any thread.

#include <fxf/presets/Preset.h>

namespace KV::FXF::DB {

void writePresetRecord(const Preset& preset, GP::Stream& stream);

/// False, with `preset` unchanged, if the record is cut or damaged. The path is whatever the data says.
bool readPresetRecord(Preset& preset, GP::Stream& stream);

} // namespace KV::FXF::DB

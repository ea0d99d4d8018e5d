#pragma once

#include <string>
#include <vector>

namespace KV::FXFDELAYZR {

/// The factory presets as paths below the factory folder, in the order of the host's program numbers. The file of a
/// name is found with `presetFilePath`. Any thread.
const std::vector<std::string>& factoryPresetNames();

} // namespace KV::FXFDELAYZR

#pragma once

// Which program has loaded the plug-in. Any thread.

#include <cstdint>
#include <string>

namespace KV::FXF::APP {

/// The file of a process's main module; empty if it cannot be found out.
std::u16string processModuleFileName(std::uint32_t processId);

/// The validation tool is kept away from the user's presets. Worked out once.
bool isRunningInVst3Validator();

} // namespace KV::FXF::APP

#pragma once

// What the plug-in and the generator of the factory presets both write into a preset file. Any thread.

#include <cstdint>

namespace KV::FXFDELAYZR {

/// The database lists only presets that name this application as their author.
inline constexpr std::uint32_t presetApplicationId = 30;
/// Both the type and the sub-type in the sound information.
inline constexpr const char* presetSoundType = "Delay";

} // namespace KV::FXFDELAYZR

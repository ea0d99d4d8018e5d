#pragma once

// Hidden switches: DWORD values under the product's key in the user's registry. They are loaded on the main thread
// while the module starts, before anyone asks.

#include <cstdint>
#include <string>
#include <unordered_map>

namespace KV::GP::FeatureSwitches {

/// Reads the values that `names` gives for the switches' indices; their case matters. Only the first load of a process
/// counts. With an index outside 0 to 1023 nothing happens at all.
void load(const std::string& productName, const std::unordered_map<std::int32_t, std::string>& names);

bool isOn(std::int32_t index);

} // namespace KV::GP::FeatureSwitches

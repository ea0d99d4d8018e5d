#pragma once

#include <cstdint>
#include <string>

namespace KV::FXF::APP {

/// The indices to ask `GP::FeatureSwitches::isOn` with.
enum FeatureSwitch : std::int32_t { LocalQmlSourcesSwitch = 0, TestAutomationSwitch = 1 };

/// Loads the switches from the product's registry key. Main thread, while the module starts.
void setupFeatureSwitches(const std::string& productName);

} // namespace KV::FXF::APP

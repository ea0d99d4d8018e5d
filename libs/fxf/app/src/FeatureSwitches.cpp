/*
 * Loads two feature switches in one call under the product's name, each paired with a fixed string
 * of its own.
 */
#include <fxf/app/FeatureSwitches.h>

#include <gp/FeatureSwitches.h>

namespace KV::FXF::APP {

void setupFeatureSwitches(const std::string& productName)
{
    GP::FeatureSwitches::load(productName, {{LocalQmlSourcesSwitch, "7f3e9a1c5b8d2e6f0a4c9b7d3e1f5a8c2b6d0e9f"},
                                            {TestAutomationSwitch, "c4a8e2f6b0d9173e5c8a2f4b6d0e8a1c3f5b7d9e"}});
}

} // namespace KV::FXF::APP

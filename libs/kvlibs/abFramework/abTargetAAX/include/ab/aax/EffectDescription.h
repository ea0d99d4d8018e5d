#pragma once

// What the library tells a scanning host about itself. Main thread only.

#include <ab/aax/PlugInTypeInfo.h>

#include <aax/Descriptors.h>

/// Describes one effect, with a component for each of the module's plug-in types.
AAX_Result GetEffectDescriptions(AAX_ICollection& collection);

namespace KV::AAX {

void describeComponent(AAX_IComponentDescriptor& component, const PlugInTypeInfo& type);

} // namespace KV::AAX

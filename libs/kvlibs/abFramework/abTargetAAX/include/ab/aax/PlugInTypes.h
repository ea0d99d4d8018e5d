#pragma once

// The module's list of plug-in types, which the application fills before the host asks for descriptions. Main thread
// only.

#include <ab/aax/PlugInTypeInfo.h>

namespace KV::AAX {

const std::vector<PlugInTypeInfo>& plugInTypes();
void addPlugInType(const PlugInTypeInfo& type);

/// Also clears property 308.
void clearPlugInTypes();

/// Gives every component that is described from now on property 308.
void setPlugInTypeProperty308();
bool hasPlugInTypeProperty308();

/// Replaces the list with the product's three types.
void registerProductPlugInTypes();

/// Fills an empty list with a mono-to-stereo and a stereo type.
void defaultPlugInTypes();

} // namespace KV::AAX

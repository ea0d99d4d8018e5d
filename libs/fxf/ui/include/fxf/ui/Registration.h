#pragma once

// Tells QML about the framework's objects, which a scene is given and cannot create. The parameter objects register
// themselves when the library is loaded. GUI thread only.

namespace KV::FXF::COMP {

inline constexpr const char* uncreatableReason = "cannot be created";

/// "PluginHeader" and "PresetsModel" of the module FXF 0.1. Later calls do nothing.
void registerFrameworkQmlTypes();

} // namespace KV::FXF::COMP

#pragma once

/// The keys of a component's value tree.
namespace KV::FXF::StateKeys {

inline constexpr const char* viewSize = "view_size";
inline constexpr const char* parameters = "parameters";

} // namespace KV::FXF::StateKeys

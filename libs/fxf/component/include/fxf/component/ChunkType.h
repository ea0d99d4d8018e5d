#pragma once

namespace KV::FXF {

/// Which kind of state is being saved or loaded.
enum class ChunkType {
    /// The host's project: every persistent parameter, and the view size.
    Project = 0,
    /// A preset. Loading one spares locked values and those that presets do not restore, and clears the modified mark;
    /// saving one makes the saved values the parameters' reset values.
    Preset = 1,
    /// An A/B compare slot: as Project, without the view size.
    CompareSlot = 2,
};

} // namespace KV::FXF

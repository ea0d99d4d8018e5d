#pragma once

#include <fxf/presets/PresetFolders.h>
#include <kv-sound/Uuid.h>

#include <cstdint>
#include <string>
#include <vector>

namespace KV::FXF::DB {

/// An entry of the preset database. A default one stands for "no preset", and is not the same preset as any other. A
/// plain value, for any thread.
struct Preset {
    bool isFactory = true;
    bool isNone = true;
    /// The position in its list, which is also the host's program number.
    std::int32_t index = 0;
    std::string name{};
    Path path{};
    SOUND::Uuid uuid = SOUND::Uuid::random();

    bool isSamePreset(const Preset& other) const { return uuid == other.uuid && path == other.path; }
    /// All six fields.
    bool operator==(const Preset&) const = default;
};

using PresetList = std::vector<Preset>;

/// The order of the user list: presets in sub-folders first, then by the UTF-16 code units of the path.
bool presetOrder(const Preset& a, const Preset& b);
/// A stable sort by `presetOrder`.
void sortPresets(PresetList& presets);

/// Judged by the name of the folder that holds the file.
bool isInRootFolder(const Preset& preset);

/// The first entry that is the same preset, or `last`.
PresetList::const_iterator findPreset(PresetList::const_iterator first, PresetList::const_iterator last,
                                      const Preset& preset);

void renumberPresets(PresetList& presets);

/// False if an entry has exactly this name.
bool isPresetNameAvailable(const std::string& name, const PresetList& presets);

} // namespace KV::FXF::DB

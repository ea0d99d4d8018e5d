/*
 * Sorts, renumbers and searches lists of presets. The order rests on a key of a folder flag and
 * the path as wide text, which is costly enough that the full sort makes it once per entry.
 * Sorting moves entries without touching their index, so position and index agree again only after
 * renumberPresets has run.
 */
#include <fxf/presets/Preset.h>

#include <gp/KnownFolders.h>
#include <gp/TextConversion.h>

#include <algorithm>

namespace KV::FXF::DB {
namespace {

using SortKey = std::pair<bool, std::u16string>;

SortKey sortKey(const Preset& preset)
{
    // False sorts before true, so presets in subfolders come first and those directly in the named
    // folder come last.
    return {isInRootFolder(preset), GP::utf8ToWide(GP::pathToUTF8(preset.path))};
}

} // namespace

bool presetOrder(const Preset& a, const Preset& b)
{
    return sortKey(a) < sortKey(b);
}

/// A key costs far more than a comparison, so each is made once. The old position breaks ties.
void sortPresets(PresetList& presets)
{
    std::vector<std::pair<SortKey, std::size_t>> order;
    order.reserve(presets.size());
    for (const Preset& preset : presets)
        order.emplace_back(sortKey(preset), order.size());
    std::ranges::sort(order);

    PresetList sorted;
    sorted.reserve(presets.size());
    for (const auto& entry : order)
        sorted.push_back(std::move(presets[entry.second]));
    // Until this assignment the old list holds moved-from entries.
    presets = std::move(sorted);
}

bool isInRootFolder(const Preset& preset)
{
    const std::string folderName = GP::pathToUTF8(preset.path.parent_path().filename());
    // Just the last component of the parent path is compared, against the folder name that fits
    // the preset's kind.
    return folderName == (preset.isFactory ? factoryFolderName() : userFolderName());
}

PresetList::const_iterator findPreset(PresetList::const_iterator first, PresetList::const_iterator last,
                                      const Preset& preset)
{
    return std::find_if(first, last, [&](const Preset& entry) { return entry.isSamePreset(preset); });
}

void renumberPresets(PresetList& presets)
{
    std::int32_t index = 0;
    for (Preset& preset : presets) {
        preset.index = index++;
        preset.isNone = false;
    }
}

bool isPresetNameAvailable(const std::string& name, const PresetList& presets)
{
    return std::ranges::find(presets, name, &Preset::name) == presets.end();
}

} // namespace KV::FXF::DB

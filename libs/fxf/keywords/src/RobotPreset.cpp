/*
 * Turns keywords into calls on the preset manager and the preset database. A name sent by a test
 * is checked, resolved to a file under the factory or the user folder, and only then loaded, saved
 * or searched for. Loads, steps and slot changes pass through `afterLoad`, which has the host
 * refresh its parameter values. Failure reaches the test as an exception from `require` or, for
 * some keywords, as a returned false.
 */
#include "RobotPreset.h"

#include <fxf/presets/Init_FXF.h>
#include <fxf/presets/PresetDatabase.h>
#include <gp/FileType.h>
#include <gp/KnownFolders.h>

#include <boost/filesystem/operations.hpp>

#include <algorithm>

namespace KV::FXF::ROBOT {
namespace {

using DB::Path;
using DB::PresetDatabase;
using Slot = DB::PresetManager::Slot;

void require(bool condition, const std::string& failure)
{
    if (!condition)
        throw std::runtime_error(failure);
}

Path factoryFolder()
{
    Path folder;
    require(DB::factoryPresetFolder(folder), "Factory preset location doens't exist");
    return folder;
}

Path userFolder()
{
    Path folder;
    require(DB::userPresetFolder(folder, true), "User preset location doens't exist");
    return folder;
}

/// A name may descend into sub-folders, but must end in a file and stay inside the folder that it is looked up in.
bool isValidName(const std::string& name)
{
    const Path path = GP::utf8ToPath(name);
    // Where the platform knows no drives, "C:Lead" has no root path, so the colon is looked for by
    // hand.
    const bool hasDrive = name.size() >= 2 && name[1] == ':';
    // Whole path elements are compared: "Leads/../Soft" is refused even though it would stay
    // inside, while "A..B" is a single element and passes.
    const bool climbs = std::find(path.begin(), path.end(), "..") != path.end();
    return !path.empty() && !path.has_root_path() && !hasDrive && !climbs && !path.filename_is_dot();
}

/// Keeps all of a name that has a dot, so that "Lead 1.5" is not "Lead 1".
Path fileForWholeName(const Path& folder, const std::string& name)
{
    const std::string extension = std::string(".") + GP::FileType::getDefaultExtension(presetFileType());
    // A name that already ends in the extension is kept, so that it is not added twice.
    return folder / GP::utf8ToPath(name.ends_with(extension) ? name : name + extension);
}

/// Where there is no file of the whole name, what follows its last dot is taken for an extension.
Path fileToRead(const Path& folder, const std::string& name)
{
    const Path whole = fileForWholeName(folder, name);
    boost::system::error_code ignored;
    // With an error code `exists` does not throw, and a file that cannot be examined counts as
    // absent. "Lead 1.5" is thus tried with the preset extension added before its ".5" can be
    // taken for one.
    return exists(whole, ignored) ? whole : DB::presetFilePath(folder, name);
}

bool isListed(const DB::PresetList& presets, const Path& folder, const std::string& name)
{
    if (!isValidName(name))
        return false;
    // The path is settled before the lock is taken, so this lookup on disk does not hold up other
    // users of the database. The lock then lasts through the search.
    const Path file = fileToRead(folder, name);
    const auto lock = PresetDatabase::instance().lock();
    return std::ranges::any_of(presets, [&](const DB::Preset& preset) { return preset.path == file; });
}

} // namespace

void RobotPreset::addActionKeywords()
{
    // The load runs first, then the refresh in `afterLoad`, then the check, so the host is
    // refreshed even when this throws.
    add("Load First Factory Preset", "Loads first factory preset",
        [this] { require(afterLoad(manager.loadFirstFactoryPreset()), "Failed to load first factory preset"); });
    add("Load Factory Preset", "Loads factory preset", [this](const std::string& name) {
        require(load(factoryFolder(), name), "Failed to load factory preset: " + name);
    });
    add("Load User Preset", "Loads user preset",
        [this](const std::string& name) { require(load(userFolder(), name), "Failed to load user preset: " + name); });
    add("Save Preset As", "Saves preset based on a name",
        [this](const std::string& name) { require(save(name), "Failed to save preset: " + name); });
    // Stepping returns its success to the test, where the keywords that load by name throw.
    add("Next Preset", "Loads next preset", [this] { return afterLoad(manager.selectNextPreset()); });
    add("Previous Preset", "Loads previous preset", [this] { return afterLoad(manager.selectPreviousPreset()); });
    add("Delete Current Preset", "Deletes current preset", [this] { return manager.deleteCurrentPreset(); });
    add("Toggle AB", "Toggles A/B preset slot", [this] { toggleSlot(); });
    add("Copy AB or BA", "Copies currently selected A/B slot to unselected slot",
        [this] { return manager.copySlot(); });
    // Needs no `this`, because it works on the database's single instance and not on the manager.
    add("Rescan Presets", "Rescan the user and factory preset directories and repopulate the database",
        [] { return PresetDatabase::instance().rescan(); });
}

void RobotPreset::addVerificationKeywords()
{
    add("Get Current Preset Name", "Get current preset name", [this] { return manager.getCurrentName(); });
    add("Get Preset Count", "Returns the total number of presets",
        [this] { return int(manager.currentPresetList().size()); });
    add("Get Preset Name", "Get preset name from index", [this](int index) { return presetName(index); });
    add("Is Current Preset Factory", "Check if current preset is a factory preset",
        [this] { return manager.getCurrentPreset().isFactory; });
    add("Is Current Slot A", "Check if selected A/B slot is A", [this] { return manager.getSlot() == Slot::A; });
    add("Is User Preset In Database", "Check if the user preset is in the database", [](const std::string& name) {
        // The folder is looked up before `isListed` runs, so a missing folder throws, while an
        // unacceptable name only gives false.
        return isListed(PresetDatabase::instance().getUserPresets(), userFolder(), name);
    });
    add("Is Factory Preset In Database", "Check if the factory preset is in the database", [](const std::string& name) {
        return isListed(PresetDatabase::instance().getFactoryPresets(), factoryFolder(), name);
    });
}

bool RobotPreset::load(const Path& folder, const std::string& name)
{
    // An unacceptable name ends here, with neither a load nor a refresh of the host.
    return isValidName(name) && afterLoad(manager.loadPresetFile(fileToRead(folder, name)));
}

bool RobotPreset::save(const std::string& name)
{
    DB::PresetList saved;
    // Saving uses the whole name and not the fallback that reading has, so "Lead 1.5" does not end
    // up in the file of "Lead 1". The list is required by the call and is not used afterwards.
    return isValidName(name) && manager.savePresetFile(fileForWholeName(userFolder(), name), saved, true);
}

void RobotPreset::toggleSlot()
{
    // The host is refreshed after a switch in either direction; the test is not told the result.
    afterLoad(manager.getSlot() == Slot::B ? manager.selectSlotA() : manager.selectSlotB());
}

std::string RobotPreset::presetName(int index) const
{
    std::string name = manager.presetName(index);
    // An empty name is taken to mean that there is no preset at this index.
    require(!name.empty(), "Failed to find preset at index " + std::to_string(index));
    return name;
}

bool RobotPreset::afterLoad(bool loaded) const
{
    // The link may have no host, in which case only the result is handed on. As the argument is
    // evaluated first, the load is over before the host is called.
    if (hostLink.host != nullptr)
        hostLink.host->refreshParameterValues();
    return loaded;
}

} // namespace KV::FXF::ROBOT

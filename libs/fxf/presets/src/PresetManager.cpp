/*
 * Keeps the current preset and its name in step with the database while presets are loaded,
 * stepped through, deleted or restored. Selecting takes an entry from the database, loads its file
 * and then settles which of the file's entries is current. Where both locks are held, the
 * manager's is taken before the database's; the reverse order elsewhere could deadlock.
 */
#include <fxf/presets/PresetManager.h>

#include <fxf/component/Component.h>
#include <fxf/presets/PresetDatabase.h>

#include <boost/filesystem/operations.hpp>

#include <stdexcept>

namespace KV::FXF::DB {
namespace {

PresetDatabase& database()
{
    return PresetDatabase::instance();
}

// The pointer leads into the list itself, so it holds only while the database stays locked and the
// list unchanged. An index outside the list, negative ones included, gives null.
const Preset* entryAt(const PresetList& presets, int index)
{
    return index >= 0 && index < std::ssize(presets) ? &presets[index] : nullptr;
}

} // namespace

// The preset is taken by value because the argument may be a list entry or the current preset, and
// either can change during loading.
bool PresetManager::loadPreset(Preset preset)
{
    const auto guard = lock();
    if (!loadPresetFile(preset.path))
        return false;
    // Loading has chosen the file's first entry, and a file can hold several.
    if (!currentPreset.isSamePreset(preset))
        currentPreset = std::move(preset);
    return true;
}

bool PresetManager::loadPresetByIndex(int index)
{
    const auto guard = lock();
    // The database stays locked from the lookup until the entry has been copied for loadPreset, or
    // another thread's rescan could destroy it in between.
    const auto databaseGuard = database().lock();
    const Preset* preset = entryAt(currentPresetList(), index);
    return preset && loadPreset(*preset);
}

bool PresetManager::loadFirstFactoryPreset()
{
    const auto guard = lock();
    const auto databaseGuard = database().lock();
    const Preset* preset = entryAt(database().getFactoryPresets(), 0);
    return preset && loadPreset(*preset);
}

bool PresetManager::selectNextPreset()
{
    const auto guard = lock();
    Preset next;
    return database().findNextPreset(currentPreset, next) && loadPreset(std::move(next));
}

bool PresetManager::selectPreviousPreset()
{
    const auto guard = lock();
    Preset previous;
    return database().findPreviousPreset(currentPreset, previous) && loadPreset(std::move(previous));
}

std::string PresetManager::nextPresetName() const
{
    const auto guard = lock();
    Preset next;
    // The answer can be ignored: with no presets at all, the untouched default entry supplies the
    // name.
    database().findNextPreset(currentPreset, next);
    return next.name;
}

std::string PresetManager::previousPresetName() const
{
    const auto guard = lock();
    Preset previous;
    database().findPreviousPreset(currentPreset, previous);
    return previous.name;
}

std::string PresetManager::presetName(int index) const
{
    const auto guard = lock();
    const auto databaseGuard = database().lock();
    const Preset* preset = entryAt(currentPresetList(), index);
    return preset ? preset->name : std::string();
}

bool PresetManager::deleteCurrentPreset()
{
    const auto guard = lock();
    // The entry may have come out of a project, which can name any file.
    if (currentPreset.isNone || currentPreset.isFactory || !database().isUserPresetFile(currentPreset.path))
        return false;
    // A file that its owner has write-protected is kept, as Windows keeps a read-only one.
    boost::system::error_code error;
    const boost::filesystem::file_status file = boost::filesystem::status(currentPreset.path, error);
    // On POSIX systems removing a file depends on the rights to its folder, not to the file, so
    // remove alone would not respect the protection. A file that is already gone passes this test,
    // and removing it is no error, so its entries still leave the list.
    if (boost::filesystem::exists(file) && (file.permissions() & boost::filesystem::owner_write) == 0)
        return false;
    boost::filesystem::remove(currentPreset.path, error);
    if (error)
        return false;
    // This comes before clearing, which overwrites the path used here. Every user entry of the
    // file goes, not just the current one.
    database().removePresetFile(currentPreset.path);
    clearCurrentPreset();
    return true;
}

void PresetManager::clearCurrentPreset()
{
    const auto guard = lock();
    setCurrent({}, {}, true);
}

void PresetManager::syncCurrentPreset(const Path& file)
{
    const auto guard = lock();
    // A file that is not listed leaves the current preset as it is, yet the revision is counted
    // either way.
    if (auto listed = database().findPresetByPath(file))
        currentPreset = std::move(*listed);
    countRevision();
}

const PresetList& PresetManager::currentPresetList() const
{
    const auto guard = lock();
    const auto databaseGuard = database().lock();
    const PresetList& factoryPresets = database().getFactoryPresets();
    // With no current preset the factory list is preferred, and the user list serves if that is
    // empty. The guards end on return, so a caller that goes on using the reference must hold the
    // database lock itself, as loadPresetByIndex does.
    const bool inFactoryList = (currentPreset.isNone || currentPreset.isFactory) && !factoryPresets.empty();
    return inFactoryList ? factoryPresets : database().getUserPresets();
}

Preset PresetManager::getCurrentPreset() const
{
    const auto guard = lock();
    return currentPreset;
}

std::string PresetManager::getCurrentName() const
{
    const auto guard = lock();
    return currentName;
}

bool PresetManager::selectSlot(Slot wanted)
{
    const auto guard = lock();
    // False can mean that the slot was already active, in which case no revision is counted.
    if (slot == wanted)
        return false;
    slot = wanted;
    countRevision();
    return switchSlot();
}

void PresetManager::failWithMissingFile()
{
    // The rescan comes first because the throw leaves the method; whoever catches it finds the
    // lists already renewed.
    database().rescan();
    throw std::runtime_error("Preset file missing. Database rescan complete.");
}

void PresetManager::presetFileLoaded(const Path& file)
{
    syncCurrentPreset(file);
    // The name comes from the file, so it is right even when the database does not list that file.
    currentName = presetNameOf(file);
    presetInfoChanged = true;
}

void PresetManager::setCurrent(Preset preset, std::string name, bool modified)
{
    currentPreset = std::move(preset);
    currentName = std::move(name);
    component.setPresetModified(modified);
    countRevision();
    presetInfoChanged = true;
}

bool PresetManager::restoreSlotSelection(std::int64_t stored)
{
    // The number is checked before the cast, so a stored value that is neither slot leaves the
    // selection alone. Unlike selectSlot, this does not call switchSlot.
    if (stored != static_cast<int>(Slot::A) && stored != static_cast<int>(Slot::B))
        return false;
    slot = static_cast<Slot>(stored);
    countRevision();
    return true;
}

void PresetManager::sendHostMessage(int message, std::span<const std::byte> data) const
{
    const COMP::IComponentAudio* audio = component.getAudio();
    // Without an audio part or a host the message is dropped.
    if (audio && audio->getHost().host)
        audio->getHost().host->sendHostMessage(message, data);
}

} // namespace KV::FXF::DB

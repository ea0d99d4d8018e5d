/*
 * Holds the factory and the user presets in two lists behind one lock and fills them from disk
 * through a reader chosen by format. init stores the settings and picks the reader; rescan then
 * empties both lists, reads the named factory files and walks the user folder. Adding and removing
 * renumber the lists, so that an entry's index is its position. Stepping to a neighbour treats the
 * lists as one ring, factory presets first. Methods call each other with the lock held, so it must
 * admit the same thread again.
 */
#include <fxf/presets/PresetDatabase.h>

#include "PresetFileReaders.h"

#include <fxf/presets/HostProcess.h>
#include <fxf/presets/Init_FXF.h>
#include <gp/KnownFolders.h>
#include <gp/TextConversion.h>

#include <boost/filesystem/directory.hpp>
#include <boost/filesystem/operations.hpp>

#include <algorithm>

namespace KV::FXF::DB {
namespace {

namespace fs = boost::filesystem;

/// A preset's name that is not Unicode could not be shown. The folders that hold the presets may have any name.
bool isUnicode(const Path& name)
{
    return GP::sanitizeUTF8(name.string()) == name.string();
}

/// Follows no links to folders, and passes over whatever cannot be listed.
std::vector<Path> findFiles(const Path& root, const GP::FileType& type)
{
    std::vector<Path> files;
    // Folders still to visit are kept on a stack instead of recursing. The order of the result
    // does not matter to scanUserFolder, which sorts afterwards.
    std::vector<Path> folders{root};
    while (!folders.empty()) {
        const Path folder = std::move(folders.back());
        folders.pop_back();
        boost::system::error_code error;
        // An error ends the listing of this folder alone; files already found stay, and the walk
        // goes on with the next folder.
        for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
            boost::system::error_code ignored;
            if (!isUnicode(it->path().filename()))
                continue;
            // symlink_status looks at the link itself, so a linked folder is not entered and a
            // loop of links cannot trap the walk. status follows the link, so a link to a regular
            // file is accepted.
            if (fs::is_directory(it->symlink_status(ignored)))
                folders.push_back(it->path());
            else if (matchesFileTypeExtension(type, it->path()) && fs::is_regular_file(it->status(ignored)))
                files.push_back(it->path());
        }
    }
    return files;
}

template <typename Predicate>
void removeIf(PresetList& presets, Predicate predicate)
{
    std::erase_if(presets, predicate);
    renumberPresets(presets);
}

} // namespace

// Becomes true once a factory name without a folder part is loaded; a rescan does not clear it.
std::atomic<bool> factoryPresetsWithoutFolder = false;

PresetDatabase& PresetDatabase::instance()
{
    static PresetDatabase database;
    return database;
}

bool PresetDatabase::init(const std::vector<std::string>& factoryNames, const std::vector<std::string>& banks,
                          const std::string& type, const std::string& subType, std::uint32_t authoringAppId,
                          PresetFormat newFormat)
{
    const auto guard = lock();
    factoryPresetNames = factoryNames;
    bankChain = banks;
    soundType = type;
    soundSubType = subType;
    format = newFormat;
    // A reader that is already set stays in place. reset drops it, after which init can choose
    // again.
    if (!presetFileReader && format == PresetFormat::KXS)
        presetFileReader = readKXSEntry;
    // The id is captured by value because the reader outlives this call.
    if (!presetFileReader && format == PresetFormat::KVS)
        presetFileReader = [authoringAppId](const Path& file, PresetList& target, bool isFactory) {
            return readKVSEntries(file, target, isFactory, authoringAppId);
        };
    return rescan();
}

void PresetDatabase::reset()
{
    const auto guard = lock();
    // This must come before init, which keeps a reader it finds. With no format none is chosen, so
    // the rescan inside init just empties the lists and answers false.
    presetFileReader = nullptr;
    init({}, {}, {}, {}, 0, PresetFormat::None);
}

bool PresetDatabase::rescan()
{
    const auto guard = lock();
    // The lists are emptied before the check, so a refused rescan leaves no stale entries.
    factoryPresets.clear();
    userPresets.clear();
    if (!presetFileReader || !presetFileType())
        return false;
    loadFactoryPresets();
    // The folder is looked up, and created if need be, before the validator is asked about, so the
    // validator skips just the scan. A missing folder still counts as a successful rescan with no
    // user presets.
    if (Path folder; userPresetFolder(folder, true) && !APP::isRunningInVst3Validator())
        scanUserFolder(folder);
    return true;
}

void PresetDatabase::loadFactoryPresets()
{
    Path folder;
    if (factoryPresetNames.empty() || !factoryPresetFolder(folder))
        return;
    for (const std::string& name : factoryPresetNames) {
        if (!GP::utf8ToPath(name).has_parent_path())
            factoryPresetsWithoutFolder = true;
        // The reader's answer is dropped, so a factory file that cannot be read is passed over and
        // the others still load.
        presetFileReader(presetFilePath(folder, name), factoryPresets, true);
    }
}

void PresetDatabase::scanUserFolder(const Path& root)
{
    for (const Path& file : findFiles(root, *presetFileType()))
        presetFileReader(file, userPresets, false);
    sortUserPresets();
}

bool PresetDatabase::addPresetFile(const Path& file, PresetList& saved)
{
    // The file is read into a list of its own, so a failed read changes nothing in the database.
    PresetList held;
    if (!presetFileReader || !presetFileReader(file, held, false))
        return false;
    const auto guard = lock();
    // Entries that the file no longer holds go first. If X and Y were listed for it and it now
    // holds Y and Z, X is removed here, then addPresets replaces Y and adds Z.
    removeIf(userPresets, [&](const Preset& entry) {
        return entry.path == file && findPreset(held.begin(), held.end(), entry) == held.end();
    });
    addPresets(held);
    // The caller makes one of these current, and the host takes its index for the program number.
    for (const Preset& preset : held) {
        // The lookup comes after addPresets because only then are the indexes final. An entry that
        // the reader marked as factory went to the other list, so it is handed back as read.
        const auto listed = findPreset(userPresets.begin(), userPresets.end(), preset);
        saved.push_back(listed != userPresets.end() ? *listed : preset);
    }
    return true;
}

void PresetDatabase::addPresets(const PresetList& presets)
{
    const auto guard = lock();
    const std::size_t usersBefore = userPresets.size();
    for (const Preset& preset : presets) {
        if (preset.isFactory)
            factoryPresets.push_back(preset);
        else if (const auto listed = findPreset(userPresets.begin(), userPresets.end(), preset);
                 listed != userPresets.end())
            userPresets[listed - userPresets.begin()] = preset;
        else
            userPresets.push_back(preset);
    }
    // An entry replaced in place keeps its position, so sorting is needed only when the list has
    // grown.
    if (userPresets.size() != usersBefore)
        sortPresets(userPresets);
    renumberPresets(factoryPresets);
    renumberPresets(userPresets);
}

void PresetDatabase::removePreset(const Preset& preset)
{
    const auto guard = lock();
    // A copy, as the argument may be the very entry that is overwritten.
    removeIf(preset.isFactory ? factoryPresets : userPresets,
             [removed = preset](const Preset& entry) { return entry.isSamePreset(removed); });
}

void PresetDatabase::removePresetFile(const Path& file)
{
    const auto guard = lock();
    removeIf(userPresets, [removed = file](const Preset& entry) { return entry.path == removed; });
}

void PresetDatabase::sortUserPresets()
{
    const auto guard = lock();
    sortPresets(userPresets);
    renumberPresets(userPresets);
}

bool PresetDatabase::findNextPreset(const Preset& current, Preset& result) const
{
    const auto guard = lock();
    if (ringSize() == 0)
        return false;
    // An unknown current preset counts as the last position, so the step leads to the first. With
    // five entries, 4 + 1 = 5 wraps to 0 in ringEntry.
    result = ringEntry(ringPositionOf(current).value_or(ringSize() - 1) + 1);
    return true;
}

bool PresetDatabase::findPreviousPreset(const Preset& current, Preset& result) const
{
    const auto guard = lock();
    if (ringSize() == 0)
        return false;
    // Adding the size before taking one off keeps the unsigned position from going below zero.
    // With five entries, position 0 gives 4 and position 3 gives 7, which wraps to 2. An unknown
    // preset leads to the last entry.
    result = ringEntry(ringPositionOf(current).value_or(0) + ringSize() - 1);
    return true;
}

const Preset& PresetDatabase::ringEntry(std::size_t position) const
{
    // The ring must not be empty, or this divides by zero; callers check first. With three factory
    // and two user presets, position 4 is the user preset at 1 and position 5 is factory preset 0
    // again.
    position %= ringSize();
    return position < factoryPresets.size() ? factoryPresets[position] : userPresets[position - factoryPresets.size()];
}

std::optional<std::size_t> PresetDatabase::ringPositionOf(const Preset& preset) const
{
    // A preset marked as none matches nothing, so the loop does not even start.
    for (std::size_t position = 0; !preset.isNone && position < ringSize(); ++position)
        if (ringEntry(position).isSamePreset(preset))
            return position;
    return std::nullopt;
}

std::optional<Preset> PresetDatabase::findPresetByPath(const Path& file) const
{
    const auto guard = lock();
    // Comparing paths walks their components; the names are a much cheaper first test.
    const Path name = file.filename();
    // Factory presets are looked at first, and for a file with several entries the first one
    // listed is returned.
    for (std::size_t position = 0; position < ringSize(); ++position)
        if (const Preset& entry = ringEntry(position);
            entry.path.native().ends_with(name.native()) && entry.path == file)
            return entry;
    return std::nullopt;
}

bool PresetDatabase::isUserPresetFile(const Path& file) const
{
    const auto guard = lock();
    return std::ranges::any_of(userPresets,
                               [&](const Preset& entry) { return !entry.isFactory && entry.path == file; });
}

} // namespace KV::FXF::DB

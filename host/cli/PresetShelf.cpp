#include "PresetShelf.h"

#include "Output.h"
#include "ProgramChooser.h"
#include "Quoting.h"
#include "UsageError.h"

#include <windows/KnownFolders.h>
#include <windows/PathText.h>

#include <fmt/core.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <numeric>
#include <utility>

namespace host::cli {

namespace fs = std::filesystem;

namespace {

constexpr char makerFolder[] = "Korvo";
constexpr char productFolder[] = "Tessaro ZR";
constexpr char presetExtension[] = ".kvfx";
constexpr std::size_t nearestShown = 3;

fs::path knownFolder(const KNOWNFOLDERID& id)
{
    LPWSTR path = nullptr;
    if (SHGetKnownFolderPath(id, 0, nullptr, &path) != S_OK)
        throw Error("the system names no folder for the presets");
    const fs::path folder = windows::fromWidePath(path);
    CoTaskMemFree(path);
    return folder / makerFolder / productFolder;
}

std::string nameOf(const fs::path& file, const fs::path& folder)
{
    return fs::path(file).replace_extension().lexically_relative(folder).generic_string();
}

bool isPresetFile(const fs::path& file)
{
    return file.extension() == presetExtension;
}

/// The preset files in a folder and in those below it, leaving out whatever cannot be read. A link to a folder is not
/// followed, so that a loop of them ends.
void collectPresetFiles(const fs::path& folder, std::vector<fs::path>& files)
{
    std::error_code unreadable;
    for (fs::directory_iterator entry(folder, fs::directory_options::skip_permission_denied, unreadable), end;
         !unreadable && entry != end; entry.increment(unreadable)) {
        std::error_code unknown;
        if (entry->symlink_status(unknown).type() == fs::file_type::directory)
            collectPresetFiles(entry->path(), files);
        else if (isPresetFile(entry->path()) && !entry->is_directory(unknown) && !unknown)
            files.push_back(entry->path());
    }
}

std::string lowered(std::string text)
{
    std::ranges::transform(text, text.begin(), [](unsigned char letter) { return std::tolower(letter); });
    return text;
}

/// How many letters must change to turn the one into the other, case aside.
std::size_t editDistance(const std::string& from, const std::string& to)
{
    const std::string a = lowered(from);
    const std::string b = lowered(to);
    std::vector<std::size_t> row(b.size() + 1);
    std::iota(row.begin(), row.end(), std::size_t{0});
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = std::exchange(row[0], i);
        for (std::size_t j = 1; j <= b.size(); ++j)
            diagonal = std::exchange(row[j], std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])}));
    }
    return row[b.size()];
}

/// Without the blanks at the ends of its parts, which a file's name may have and a typed one seldom does.
std::string trimmed(const std::string& name)
{
    std::string result;
    for (std::size_t start = 0;;) {
        const std::size_t end = name.find('/', start);
        const std::string part = name.substr(start, end == std::string::npos ? end : end - start);
        if (const std::size_t first = part.find_first_not_of(' '); first != std::string::npos)
            result += part.substr(first, part.find_last_not_of(' ') - first + 1);
        if (end == std::string::npos)
            return result;
        result += '/';
        start = end + 1;
    }
}

} // namespace

PresetShelf::PresetShelf(const Effect& effect) : userFolder(knownFolder(FOLDERID_Documents))
{
    static bool toldOfMissingFactory = false;
    const fs::path factoryFolder = knownFolder(FOLDERID_ProgramFilesCommon);
    std::error_code unknown;
    if (fs::is_directory(factoryFolder, unknown))
        readFactoryFolder(factoryFolder, effect);
    else if (!std::exchange(toldOfMissingFactory, true))
        warn(fmt::format("the factory presets are not installed: {} is missing", shown(factoryFolder)));
    if (fs::is_directory(userFolder, unknown))
        readUserFolder(userFolder);
}

void PresetShelf::readFactoryFolder(const fs::path& folder, const Effect& effect)
{
    // The plug-in steps through its programs from the first, which it holds from the start, and a program beyond the
    // last leaves it where it was.
    ProgramChooser chooser(effect);
    for (int program = 0;; ++program) {
        const std::optional<ProgramChooser::Entry> entry = ProgramChooser::currentEntryOf(chooser.choose(program));
        if (!entry || !entry->isFactory || (!factoryPresets.empty() && factoryPresets.back().file == entry->file))
            break;
        factoryPresets.push_back({nameOf(entry->file, folder), program, entry->file});
    }

    // What it cannot read has no program, and is still found by its name, to fail as it loads.
    std::vector<fs::path> files;
    collectPresetFiles(folder, files);
    std::ranges::sort(files);
    for (const fs::path& file : files) {
        if (std::ranges::none_of(factoryPresets, [&](const FactoryPreset& preset) { return preset.file == file; }))
            factoryPresets.push_back({nameOf(file, folder), std::nullopt, file});
    }
}

void PresetShelf::readUserFolder(const fs::path& folder)
{
    std::vector<fs::path> files;
    collectPresetFiles(folder, files);

    // The plug-in lists those in sub-folders first, and otherwise goes by the whole path.
    const auto inRoot = [](const fs::path& file) { return file.parent_path().filename() == productFolder; };
    std::ranges::sort(files, [&](const fs::path& a, const fs::path& b) {
        return std::pair(inRoot(a), windows::toWidePath(a.native())) <
               std::pair(inRoot(b), windows::toWidePath(b.native()));
    });
    for (const fs::path& file : files)
        userPresets.push_back(nameOf(file, folder));
}

const PresetShelf::FactoryPreset* PresetShelf::findFactory(const fs::path& file) const
{
    std::error_code unknown;
    const auto found = std::ranges::find_if(
        factoryPresets, [&](const FactoryPreset& preset) { return fs::equivalent(preset.file, file, unknown); });
    return found == factoryPresets.end() ? nullptr : &*found;
}

PresetShelf::Choice PresetShelf::find(const std::string& nameOrFile) const
{
    const std::string wanted = trimmed(nameOrFile);
    const auto factory =
        std::ranges::find(factoryPresets, wanted, [](const FactoryPreset& preset) { return trimmed(preset.name); });
    const auto user = std::ranges::find(userPresets, wanted, trimmed);
    if (factory != factoryPresets.end()) {
        if (user != userPresets.end())
            warn(fmt::format("--preset {} loads the factory's preset; yours of that name is {}", inQuotes(nameOrFile),
                             shown(userFolder / (*user + presetExtension))));
        return {factory->file, factory->program, fs::path(factory->name).filename().string()};
    }
    if (user != userPresets.end()) {
        const fs::path file = userFolder / (*user + presetExtension);
        return {file, std::nullopt, file.stem().string()};
    }
    // A file is read as any other, and fails as any other; a name may also be written with its extension.
    std::error_code unknown;
    const fs::file_status found = fs::status(nameOrFile, unknown);
    if (fs::is_directory(found))
        throw UsageError(fmt::format("--preset {} is a folder, not a preset", shown(nameOrFile)));
    if (isPresetFile(nameOrFile) && found.type() == fs::file_type::none)
        throw Error(fmt::format("cannot read {}: {}", shown(nameOrFile), std::strerror(unknown.value())));
    if (isPresetFile(nameOrFile) && fs::exists(found)) {
        if (const FactoryPreset* preset = findFactory(nameOrFile))
            return {preset->file, preset->program, fs::path(preset->name).filename().string()};
        return {nameOrFile, std::nullopt, fs::path(nameOrFile).stem().string()};
    }
    if (!isPresetFile(nameOrFile))
        failWithNearest(nameOrFile, fmt::format("no preset {}", inQuotes(nameOrFile)));
    const std::string name = fs::path(nameOrFile).replace_extension().string();
    const std::string key = trimmed(name);
    if (std::ranges::count(userPresets, key, trimmed) == 0 &&
        std::ranges::none_of(factoryPresets, [&](const FactoryPreset& preset) { return trimmed(preset.name) == key; }))
        failWithNearest(name, fmt::format("no file {}, nor a preset {}", inQuotes(nameOrFile), inQuotes(name)));
    return find(name);
}

void PresetShelf::failWithNearest(const std::string& name, const std::string& missing) const
{
    std::vector<std::string> names;
    for (const FactoryPreset& preset : factoryPresets)
        names.push_back(preset.name);
    std::ranges::copy(userPresets, std::back_inserter(names));
    if (names.empty())
        throw UsageError(fmt::format("--preset: there is {}, nor any other", missing));

    // No file's path is longer, so that a longer name is nearer to none, and comparing it would take long.
    if (name.size() > PATH_MAX)
        throw UsageError(fmt::format("--preset: there is {}, nor any so long a name", missing));

    // "Dubman" is as near to "Classics/Dubman" as to a preset of that name in the root folder.
    std::vector<std::pair<std::size_t, std::string>> distances;
    for (const std::string& candidate : names)
        distances.emplace_back(
            std::min(editDistance(name, candidate), editDistance(name, fs::path(candidate).filename().string())),
            candidate);
    std::ranges::stable_sort(distances, {}, &std::pair<std::size_t, std::string>::first);
    distances.resize(std::min(distances.size(), nearestShown));
    std::string nearest;
    for (const auto& [distance, candidate] : distances)
        nearest += fmt::format("{}{}", nearest.empty() ? "" : ", ", inQuotes(candidate));
    throw UsageError(fmt::format("--preset: there is {}; the nearest are {}", missing, nearest));
}

} // namespace host::cli

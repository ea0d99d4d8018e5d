/*
 * Reads the presets line by line and checks that they cover the expected names. A folder line
 * applies to the headings after it, a heading opens a preset, and any other line adds settings to
 * the preset opened last. The first mistake ends the reading with an exception, so a caller gets
 * the whole list or none.
 */
#include <generator/PresetText.h>

#include <fmt/core.h>

#include <algorithm>
#include <set>
#include <sstream>

namespace generator {
namespace {

constexpr std::string_view folderPrefix = "folder:";

std::string trimmed(const std::string& text)
{
    // The carriage return is included so that lines ending in CR LF read like the others.
    constexpr const char* blanks = " \t\r";
    const std::size_t first = text.find_first_not_of(blanks);
    return first == std::string::npos ? "" : text.substr(first, text.find_last_not_of(blanks) + 1 - first);
}

/// What stands between the brackets is not trimmed: some names end in a blank.
PresetText parseHeading(const std::string& line, const std::string& folder, const Place& place)
{
    if (!line.ends_with(']'))
        throw TextError(place, "a preset's name must end with ']'");
    if (folder.empty())
        throw TextError(place, "no 'folder:' line comes before this preset");
    // Drops the two brackets: "[Slap ]" below the folder "Echo" becomes "Echo/Slap ", with its
    // blank.
    return {place, folder + '/' + line.substr(1, line.size() - 2), {}};
}

void parseSettings(const std::string& line, const Place& place, std::vector<Setting>& settings)
{
    std::istringstream items(line);
    // A comma at the end of the line adds no item, but two in a row give an empty one, which is
    // rejected below.
    for (std::string item; std::getline(items, item, ',');) {
        item = trimmed(item);
        // The first space ends the key and the rest is the value, so "routing Ping Pong" gives
        // "routing" and "Ping Pong".
        const std::size_t gap = item.find(' ');
        if (gap == std::string::npos)
            throw TextError(place, fmt::format("expected a setting and its value, not '{}'", item));
        const std::string key = item.substr(0, gap);
        // The list holds the preset's earlier lines too, so a key cannot be repeated on another
        // line either.
        if (std::ranges::find(settings, key, &Setting::key) != settings.end())
            throw TextError(place, fmt::format("'{}' is set twice", key));
        settings.push_back({place, key, trimmed(item.substr(gap))});
    }
}

} // namespace

TextError::TextError(const Place& place, const std::string& reason)
    : std::runtime_error(fmt::format("{}:{}: error: {}", place.file, place.line, reason))
{
}

std::vector<PresetText> parsePresets(std::istream& text, const std::string& fileName)
{
    std::vector<PresetText> presets;
    std::string folder;
    Place place{fileName};
    for (std::string line; std::getline(text, line);) {
        ++place.line;
        // A '#' starts a comment wherever it stands, even between brackets, so a name cannot
        // contain one.
        line = trimmed(line.substr(0, line.find('#')));
        if (line.empty())
            continue;
        if (line.starts_with(folderPrefix))
            folder = trimmed(line.substr(folderPrefix.size()));
        else if (line.starts_with('['))
            presets.push_back(parseHeading(line, folder, place));
        else if (presets.empty())
            throw TextError(place, "no [name] comes before these settings");
        else
            parseSettings(line, place, presets.back().settings);
    }
    return presets;
}

void checkNames(const std::vector<PresetText>& presets, const std::vector<std::string>& names)
{
    std::set<std::string> seen;
    for (const PresetText& preset : presets) {
        if (std::ranges::find(names, preset.name) == names.end())
            throw TextError(preset.place, fmt::format("'{}' is not a factory preset's name", preset.name));
        if (!seen.insert(preset.name).second)
            throw TextError(preset.place, fmt::format("'{}' is described twice", preset.name));
    }
    // Unknown and repeated names were rejected above, so only missing ones remain. They have no
    // place in a text, hence the plain error.
    for (const std::string& name : names)
        if (!seen.contains(name))
            throw std::runtime_error(fmt::format("error: no text describes the factory preset '{}'", name));
}

} // namespace generator

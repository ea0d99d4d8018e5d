#pragma once

// The text form of the factory presets, which presets/README.md describes. Any thread.

#include <istream>
#include <stdexcept>
#include <string>
#include <vector>

namespace generator {

struct Place {
    std::string file;
    int line = 0;
};

/// A mistake in a text, worded as a compiler would: "file:line: error: reason".
class TextError : public std::runtime_error {
public:
    TextError(const Place& place, const std::string& reason);
};

struct Setting {
    Place place;
    std::string key;
    std::string value;
};

struct PresetText {
    Place place;
    /// With its folders, as in `factoryPresetNames`.
    std::string name;
    std::vector<Setting> settings;
};

/// Checks the layout only, not what the settings say. Throws TextError.
std::vector<PresetText> parsePresets(std::istream& text, const std::string& fileName);

/// Throws unless the presets are exactly those named, each once.
void checkNames(const std::vector<PresetText>& presets, const std::vector<std::string>& names);

} // namespace generator

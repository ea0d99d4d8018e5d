#pragma once

#include <host/Description.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace host::cli {

/// The presets as a host finds them: the factory presets in the common files folder, numbered as the plug-in answers
/// program changes, and the user's own in the documents folder. Main thread only.
class PresetShelf {
public:
    /// A name is the preset's path inside its folder, without the extension: "Classics/Dubman".
    struct FactoryPreset {
        std::string name;
        /// None for a file that the plug-in cannot read, and so leaves out of its count.
        std::optional<int> program;
        std::filesystem::path file;
    };

    /// Asks an instance of the effect for its programs, and looks into both folders, passing over what in them cannot
    /// be read. Says once in a run when the factory presets are not installed.
    explicit PresetShelf(const Effect& effect);

    const std::vector<FactoryPreset>& factory() const noexcept { return factoryPresets; }

    /// In the order in which the plug-in steps through them.
    const std::vector<std::string>& user() const noexcept { return userPresets; }

    /// What `--preset` names: the file, the program of a factory preset that has one, and the name that the plug-in
    /// shows for it.
    struct Choice {
        std::filesystem::path file;
        std::optional<int> program;
        std::string name;
    };

    /// A preset by its name, blanks at the ends of its parts aside, or by its file. A factory preset goes before one of
    /// the user's with the same name, which is then warned of. Throws `UsageError` for anything else, with the nearest
    /// names.
    Choice find(const std::string& nameOrFile) const;

private:
    void readFactoryFolder(const std::filesystem::path& folder, const Effect& effect);
    void readUserFolder(const std::filesystem::path& folder);
    const FactoryPreset* findFactory(const std::filesystem::path& file) const;
    /// `missing` says what was looked for: `no preset "Classics/Dubmann"`.
    [[noreturn]] void failWithNearest(const std::string& name, const std::string& missing) const;

    std::vector<FactoryPreset> factoryPresets;
    std::vector<std::string> userPresets;
    std::filesystem::path userFolder;
};

} // namespace host::cli

#pragma once

#include <fxf/presets/Preset.h>
#include <fxf/presets/PresetFormat.h>
#include <uia/EventTarget.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>

namespace KV::FXF::DB {

/// Set, for good, once a factory name without a folder has been seen.
extern std::atomic<bool> factoryPresetsWithoutFolder;

/// The factory and user presets that all instances share. For stepping, the two lists form one ring.
///
/// Any thread but the audio thread. The operations lock the database; whoever reads a list by reference holds `lock`,
/// or knows that nobody is saving, deleting or scanning.
class PresetDatabase final : public UIA::EventTarget {
public:
    using PresetFormat = DB::PresetFormat;

    static PresetDatabase& instance();

    /// Scans for the first time; the framework must be running. The bank chain and the types go into saved presets.
    /// Sound-container presets of other applications are not listed. False if the format is neither of the two.
    bool init(const std::vector<std::string>& factoryNames, const std::vector<std::string>& banks,
              const std::string& type, const std::string& subType, std::uint32_t authoringAppId,
              PresetFormat newFormat);
    /// Back to the state before `init`.
    void reset();

    /// Reads both folders again, leaving out whatever cannot be read. False only before `init`.
    bool rescan();

    /// Reads a file that has just been saved, appends its entries to `saved`, and lists them in place of those that
    /// the file held before.
    bool addPresetFile(const Path& file, PresetList& saved);
    /// A user entry that is listed already is replaced where it stands.
    void addPresets(const PresetList& presets);
    void removePreset(const Preset& preset);
    /// Removes all user entries of a file.
    void removePresetFile(const Path& file);
    void sortUserPresets();

    /// Both answer false only when both lists are empty.
    bool findNextPreset(const Preset& current, Preset& result) const;
    bool findPreviousPreset(const Preset& current, Preset& result) const;
    /// The first entry of a file, factory entries first.
    std::optional<Preset> findPresetByPath(const Path& file) const;
    /// Whether the file is in the user list, and not as a copy of a factory preset.
    bool isUserPresetFile(const Path& file) const;

    [[nodiscard]] std::unique_lock<std::recursive_mutex> lock() const { return std::unique_lock(mutex); }
    const PresetList& getFactoryPresets() const noexcept { return factoryPresets; }
    const PresetList& getUserPresets() const noexcept { return userPresets; }

    const std::vector<std::string>& getBankChain() const noexcept { return bankChain; }
    const std::string& getSoundType() const noexcept { return soundType; }
    const std::string& getSoundSubType() const noexcept { return soundSubType; }
    PresetFormat getFormat() const noexcept { return format; }

private:
    PresetDatabase() = default;

    void loadFactoryPresets();
    void scanUserFolder(const Path& root);
    std::size_t ringSize() const noexcept { return factoryPresets.size() + userPresets.size(); }
    const Preset& ringEntry(std::size_t position) const;
    std::optional<std::size_t> ringPositionOf(const Preset& preset) const;

    mutable std::recursive_mutex mutex;
    PresetList factoryPresets;
    PresetList userPresets;
    std::vector<std::string> bankChain;
    std::string soundType;
    std::string soundSubType;
    std::vector<std::string> factoryPresetNames;
    /// Appends the entries of one file.
    std::function<bool(const Path& file, PresetList& target, bool isFactory)> presetFileReader;
    PresetFormat format = PresetFormat::None;
};

} // namespace KV::FXF::DB

#pragma once

#include <fxf/presets/Preset.h>

#include <atomic>
#include <mutex>
#include <span>

namespace KV::GP {
class MemoryStream;
}
namespace KV::FXF::COMP {
class Component;
}

namespace KV::FXF::DB {

/// Stands between one instance's component, the preset files and the database, and keeps the A/B compare slots. This is
/// what the managers of the two file formats share.
///
/// Any thread but the audio thread: the host may pass its state on one while the editor loads presets on another. Each
/// operation holds the manager's lock, and takes the database's inside it; so no caller may hold the database's.
///
/// Every operation that loads a file answers false if the component refuses it. If the file cannot be read at all, it
/// has the database rescanned and throws a std::runtime_error, with the component and the current preset unchanged.
class PresetManager {
public:
    enum class Slot { A = 0, B = 1 };

    explicit PresetManager(COMP::Component& component) : component(component) {}
    virtual ~PresetManager() = default;
    PresetManager(const PresetManager&) = delete;
    PresetManager& operator=(const PresetManager&) = delete;

    virtual bool loadPresetFile(const Path& file) = 0;
    /// A file that is there already survives a failed save. With `addToDatabase` the new entries are also appended to
    /// `saved`. The current preset stays what it was.
    virtual bool savePresetFile(const Path& file, PresetList& saved, bool addToDatabase) = 0;

    /// The manager's and the component's part of the host's project. What a failed read had restored stays restored.
    virtual bool readState(GP::MemoryStream& stream) = 0;
    virtual bool writeState(GP::MemoryStream& stream) = 0;

    /// Copies the selected slot onto the other.
    virtual bool copySlot() = 0;
    virtual void sendControllerAssignments() = 0;

    /// Takes a copy, because a rescan in the course of the load frees the database's entries.
    bool loadPreset(Preset preset);
    /// The index counts in `currentPresetList`.
    bool loadPresetByIndex(int index);
    bool loadFirstFactoryPreset();
    bool selectNextPreset();
    bool selectPreviousPreset();
    /// Empty when there is no such preset.
    std::string nextPresetName() const;
    std::string previousPresetName() const;
    std::string presetName(int index) const;

    /// False unless the current preset's file is one of the database's user presets and is gone afterwards.
    bool deleteCurrentPreset();
    /// Leaves the values as they are, now belonging to no preset.
    void clearCurrentPreset();
    /// Makes the database's entry for a file current, if there is one.
    void syncCurrentPreset(const Path& file);

    /// The host's programs: the user list while a user preset is current or there are no others, else the factory list.
    const PresetList& currentPresetList() const;

    /// False if the slot is selected already. Also false, with the slot now selected, if it had nothing to restore: it
    /// then starts from the current state.
    bool selectSlotA() { return selectSlot(Slot::A); }
    bool selectSlotB() { return selectSlot(Slot::B); }
    Slot getSlot() const noexcept { return slot; }

    Preset getCurrentPreset() const;
    std::string getCurrentName() const;
    /// Whether the current preset or its name has changed since the last call.
    bool takePresetInfoChanged() noexcept { return presetInfoChanged.exchange(false); }
    /// Grows whenever the manager's own part of the project changes: the current preset, the selection or a slot.
    std::uint64_t getRevision() const noexcept { return revision; }

protected:
    /// Every public operation begins with this; the other protected ones rely on it.
    [[nodiscard]] std::unique_lock<std::recursive_mutex> lock() const { return std::unique_lock(mutex); }

    /// Keeps the current state as that of the slot just left, and restores the selected one's.
    virtual bool switchSlot() = 0;

    void countRevision() noexcept { ++revision; }
    [[noreturn]] static void failWithMissingFile();
    void presetFileLoaded(const Path& file);
    void setCurrent(Preset preset, std::string name, bool modified);
    /// False for a number that names no slot.
    bool restoreSlotSelection(std::int64_t stored);
    void sendHostMessage(int message, std::span<const std::byte> data) const;

    COMP::Component& component;

private:
    bool selectSlot(Slot wanted);

    mutable std::recursive_mutex mutex;
    std::atomic<Slot> slot = Slot::A;
    Preset currentPreset;
    std::string currentName;
    std::atomic<bool> presetInfoChanged = false;
    std::atomic<std::uint64_t> revision = 0;
};

} // namespace KV::FXF::DB

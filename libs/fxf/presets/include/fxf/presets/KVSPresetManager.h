#pragma once

#include <fxf/component/ChunkType.h>
#include <fxf/presets/PresetManager.h>

#include <array>
#include <memory>

namespace KV::SOUND {
class HPreset;
class Repository;
} // namespace KV::SOUND

namespace KV::FXF::DB {

/// The preset manager for sound-container files. It keeps the tree of the file that was last loaded, so a save carries
/// along that preset's identifier and whatever else the file held. Threads: see PresetManager.
class KVSPresetManager final : public PresetManager {
public:
    explicit KVSPresetManager(COMP::Component& component);
    ~KVSPresetManager() override;

    bool loadPresetFile(const Path& file) override;
    /// The same, for a file that the host hands in.
    bool loadHostPresetFile(const Path& file) { return loadPresetFile(file); }
    bool savePresetFile(const Path& file, PresetList& saved, bool addToDatabase) override;
    bool readState(GP::MemoryStream& stream) override;
    bool writeState(GP::MemoryStream& stream) override;
    bool copySlot() override;
    void sendControllerAssignments() override;

    /// Chooses the identifier that saves give the preset, until the next load. Projects refer to a preset by path and
    /// identifier, so one that ships with the product needs the same identifier in every build.
    bool setPresetUuid(const SOUND::Uuid& uuid);

private:
    /// The component's state, the current entry, its name and the modified mark; empty for a slot never written.
    using SlotRecord = std::vector<std::uint8_t>;

    bool switchSlot() override;

    SOUND::Repository& getRepository();
    SOUND::HPreset findPresetItem();
    bool applyPreset(ChunkType type);
    bool storeComponentPreset();
    bool describePreset(const std::string& name);

    SlotRecord captureSlot();
    bool restoreSlot(const SlotRecord& record);
    bool readSlotSection(GP::Stream& stream);
    SlotRecord& selectedRecord() { return slotRecords[getSlot() == Slot::A ? 0 : 1]; }
    SlotRecord& otherRecord() { return slotRecords[getSlot() == Slot::A ? 1 : 0]; }

    /// Made on demand, and dropped when it holds something unusable.
    std::unique_ptr<SOUND::Repository> repository;
    std::array<SlotRecord, 2> slotRecords;
};

} // namespace KV::FXF::DB

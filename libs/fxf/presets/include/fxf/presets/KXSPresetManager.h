#pragma once

#include <fxf/component/ChunkType.h>
#include <fxf/presets/PresetManager.h>
#include <gp/StateValue.h>

namespace KV::FXF::DB {

/// What an A/B slot holds.
struct PresetState {
    StateValue state = StateNil();
    Preset preset{};
    bool isChanged = false;
};

/// The preset manager for KXS files, which keeps every state as a value tree and stores it as MessagePack. Threads: see
/// PresetManager.
class KXSPresetManager final : public PresetManager {
public:
    using PresetManager::PresetManager;

    bool loadPresetFile(const Path& file) override;
    bool savePresetFile(const Path& file, PresetList& saved, bool addToDatabase) override;
    bool readState(GP::MemoryStream& stream) override;
    bool writeState(GP::MemoryStream& stream) override;
    bool copySlot() override;
    void sendControllerAssignments() override;

    /// The component's values alone, for hosts that keep presets themselves. After a read no preset is current.
    bool writeComponentState(GP::Stream& stream);
    bool readComponentState(GP::MemoryStream& stream);

private:
    bool switchSlot() override;

    bool captureState(PresetState& target, ChunkType type);
    bool applyState(const PresetState& source, ChunkType type);

    /// The slot that is not selected.
    PresetState cachedState;
    /// From the last file that had any.
    StateMap controllerMaps;
};

/// Appends exactly one MessagePack value; false if the stream did not take it.
bool writeStateValue(const StateValue& value, GP::Stream& stream);

} // namespace KV::FXF::DB

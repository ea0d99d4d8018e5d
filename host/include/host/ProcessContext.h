#pragma once

#include <host/Description.h>
#include <host/MidiNode.h>

#include <mutex>

namespace host {

/// The fields that a plug-in type asked for, for one instance. `post` is for any thread, the rest for the audio thread.
class ProcessContext {
public:
    explicit ProcessContext(const PlugInType& type);

    /// False for a port that does not exist or has another size.
    bool post(AAX_FieldIndex port, std::span<const std::byte> packet);

    /// Fills the fields for a block, with the packets posted so far. Neither allocates nor waits.
    AAX_ProcessContext prepare(float* const* inputs, float* const* outputs, std::int32_t frames, float rate) noexcept;

    MidiNode midiIn;
    MidiNode midiOut;

private:
    struct Port {
        std::vector<std::byte> posted;
        std::vector<std::byte> delivered;
    };

    void* storageFor(AAX_FieldIndex index, const Field& field);

    std::vector<void*> fields;
    std::vector<AAX_FieldIndex> inputFields;
    std::vector<AAX_FieldIndex> outputFields;
    std::int32_t bufferLength = 0;
    float sampleRate = 0.0f;
    std::int32_t sideChainChannel;
    std::mutex portsMutex;
    std::map<AAX_FieldIndex, Port> ports;
};

} // namespace host

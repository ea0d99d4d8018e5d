/*
 * Builds the table of field pointers that a plug-in's audio code reads, and refreshes it for each
 * block. Most fields point at members of this object for good, while the audio fields are set anew
 * by prepare. Packets come in through post, possibly from another thread, and wait in a second
 * buffer until prepare copies them over.
 */
#include <host/ProcessContext.h>

#include <algorithm>

namespace host {

ProcessContext::ProcessContext(const PlugInType& type)
    : sideChainChannel(static_cast<std::int32_t>(AAX_ChannelCount(type.inputFormat())))
{
    for (const auto& [index, field] : type.fields) {
        // Expects ascending indices. Gaps stay null: fields 0 and 2 leave a null at 1.
        fields.resize(index + 1);
        fields[index] = storageFor(index, field);
    }
}

void* ProcessContext::storageFor(AAX_FieldIndex index, const Field& field)
{
    switch (field.kind) {
    case Field::Kind::AudioIn:
        // Audio buffers change from block to block, so only the index is kept and the pointer
        // stays null until prepare.
        inputFields.push_back(index);
        break;
    case Field::Kind::AudioOut:
        outputFields.push_back(index);
        break;
    case Field::Kind::BufferLength:
        return &bufferLength;
    case Field::Kind::SampleRate:
        return &sampleRate;
    case Field::Kind::SideChainIn:
        return &sideChainChannel;
    case Field::Kind::MidiIn:
        return static_cast<AAX_IMIDINode*>(&midiIn);
    case Field::Kind::MidiOut:
        return static_cast<AAX_IMIDINode*>(&midiOut);
    case Field::Kind::DataInPort: {
        const std::vector<std::byte> zeros(field.packetSize);
        // The field keeps this address, so prepare must copy into the buffer and not replace it.
        // Until a packet is posted the plug-in reads zeros.
        return (ports[index] = {zeros, zeros}).delivered.data();
    }
    }
    return nullptr;
}

bool ProcessContext::post(AAX_FieldIndex port, std::span<const std::byte> packet)
{
    const std::lock_guard lock(portsMutex);
    const auto found = ports.find(port);
    // A packet must have exactly the described size, which the copies here and in prepare rely on.
    if (found == ports.end() || found->second.posted.size() != packet.size())
        return false;
    std::ranges::copy(packet, found->second.posted.begin());
    return true;
}

AAX_ProcessContext ProcessContext::prepare(float* const* inputs, float* const* outputs, std::int32_t frames,
                                           float rate) noexcept
{
    // A packet that is being posted just now arrives one block later.
    if (const std::unique_lock lock(portsMutex, std::try_to_lock); lock) {
        // Every port is copied, so one without a new packet receives its last one again.
        for (auto& [index, port] : ports)
            std::ranges::copy(port.posted, port.delivered.begin());
    }
    for (const AAX_FieldIndex index : inputFields)
        fields[index] = const_cast<float**>(inputs);
    for (const AAX_FieldIndex index : outputFields)
        fields[index] = const_cast<float**>(outputs);
    bufferLength = frames;
    sampleRate = rate;
    return {fields};
}

} // namespace host

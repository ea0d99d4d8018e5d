#pragma once

// The procedure that the host calls on its audio thread, and what it finds in each instance's context.

#include <aax/Descriptors.h>

namespace KV::AB {
class InterfaceAAX;
}

namespace KV::AAX {

enum ContextField : AAX_FieldIndex {
    BypassField = 0,
    InstanceField = 1,
    AudioInputsField = 2,
    AudioOutputsField = 3,
    BufferLengthField = 4,
    SampleRateField = 5,
    MidiInputField = 6,
    MidiOutputField = 7,
    SideChainField = 8,
};

/// What `InstanceField` holds.
struct InstancePacket {
    AB::InterfaceAAX* instance = nullptr;
};

/// Leaves the outputs of a context alone until its instance has been posted.
void processAlgorithm(std::span<const AAX_ProcessContext> instances) noexcept;

} // namespace KV::AAX

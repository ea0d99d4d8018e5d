/*
 * Runs the host's audio callback: each context is turned into a HostBlock and rendered by the
 * instance its packet points to. The realtime section around the loop is what makes InterfaceAAX
 * put off host calls.
 */
#include <ab/aax/ProcessAlgorithm.h>

#include <ab/InterfaceAAX.h>

#include <gp/Realtime.h>

#include <algorithm>

namespace KV::AAX {

namespace {

AB::InterfaceAAX::HostBlock blockOf(const AAX_ProcessContext& context)
{
    // A negative buffer length becomes 0; cast directly, it would be a huge frame count.
    return {.inputs = context.Field<float* const>(AudioInputsField),
            .outputs = context.Field<float* const>(AudioOutputsField),
            .frames = static_cast<std::uint32_t>(std::max(*context.Field<std::int32_t>(BufferLengthField), 0)),
            .sampleRate = *context.Field<float>(SampleRateField),
            .bypassed = *context.Field<std::int32_t>(BypassField) != 0,
            .midiInput = context.Field<AAX_IMIDINode>(MidiInputField),
            .midiOutput = context.Field<AAX_IMIDINode>(MidiOutputField)};
}

} // namespace

void processAlgorithm(std::span<const AAX_ProcessContext> instances) noexcept
{
    GP::enterRealtimeSection();
    for (const AAX_ProcessContext& context : instances) {
        // Contexts whose packet holds no instance are skipped.
        if (AB::InterfaceAAX* instance = context.Field<InstancePacket>(InstanceField)->instance)
            instance->render(blockOf(context));
    }
    GP::leaveRealtimeSection();
}

} // namespace KV::AAX

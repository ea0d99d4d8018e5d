/*
 * Runs one effect of a loaded plug-in: it creates the effect's parameters object, feeds it audio
 * block by block and answers the calls the plug-in makes back. A parameter change goes through
 * UpdateParameterNormalizedValue and GeneratePackets, returns through PostPacket into the process
 * context, and reaches the audio code when the next block is prepared. What the plug-in says about
 * latency and values goes into the reports journal. State is saved and loaded as a single chunk
 * whose ids come from the chosen plug-in type.
 */
#include <host/Instance.h>

#include <host/Error.h>

namespace host {

namespace {

constexpr std::chrono::milliseconds idlePeriod{30};

// Ownership moves from the pointer the factory returns to the typed one. The static cast relies on
// the effect registering a parameters object under this selector.
std::unique_ptr<AAX_IEffectParameters> createParameters(const Effect& effect)
{
    const auto factory = effect.factories.find(AAX_FactorySelector::EffectParameters);
    if (factory == effect.factories.end())
        throw Error(effect.name + " has no parameters object");
    return std::unique_ptr<AAX_IEffectParameters>(static_cast<AAX_IEffectParameters*>(factory->second().release()));
}

void require(AAX_Result result, const std::string& failure)
{
    if (result != AAX_Result::Success)
        throw Error(failure + " (AAX result " + std::to_string(static_cast<int>(result)) + ")");
}

std::string_view trimmed(std::string_view text)
{
    // Text of spaces only gives npos here, which min turns into the whole length, so the view
    // becomes empty.
    text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
    // For an empty view npos + 1 wraps to 0 and the result stays empty. " Gain " has become "Gain
    // " by now, its last letter is at 3, and substr(0, 4) gives "Gain".
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

} // namespace

Instance::Instance(const Effect& effect, const InstanceOptions& options)
    : origin(effect),
      plugInType(effect.findType(options.input, options.output)),
      rate(options.sampleRate),
      context(plugInType),
      effectParameters(createParameters(effect)),
      idleTimer(idlePeriod, [this] { idle(); })
{
    // Comes before Initialize, so the transport is in place before any code of the parameters
    // object runs.
    context.midiIn.offerTransport(&songTransport);
    require(effectParameters->Initialize(services()), effect.name + " could not be initialised");
    // PostPacket answers NullObject for an unknown port or a wrong packet size, and a plug-in that
    // passes this on ends up here. The call also fills the ports before the first block.
    require(effectParameters->GeneratePackets(), effect.name + " sent a packet that it had not described");
}

void Instance::process(float* const* inputs, float* const* outputs, std::int32_t frames) noexcept
{
    // Read once, so that the block and the transport step below use the same rate.
    const float blockRate = rate;
    const AAX_ProcessContext block = context.prepare(inputs, outputs, frames, blockRate);
    // Cleared before the block, so what the plug-in sends stays readable until the next one. The
    // input is cleared afterwards, so each event is played once.
    context.midiOut.clear();
    plugInType.process({&block, 1});
    context.midiIn.clear();
    // The transport moves after the block, so the plug-in sees the position at the block's start.
    // 480 frames at 48000 Hz advance it by 0.01 s; a rate of 0 would divide by zero.
    if (blockRate > 0.0f)
        songTransport.advance(frames / static_cast<double>(blockRate));
}

std::vector<AAX_IParameter*> Instance::parameters() const
{
    const AAX_CParameterManager& manager = effectParameters->GetParameterManager();
    std::vector<AAX_IParameter*> all(manager.NumParameters());
    for (std::size_t position = 0; position < all.size(); ++position)
        all[position] = manager.GetParameter(position);
    return all;
}

AAX_IParameter* Instance::findParameter(std::string_view idOrName) const
{
    // An exact id wins over a name, and is looked up untrimmed.
    if (AAX_IParameter* byId = effectParameters->GetParameterManager().FindParameter(idOrName))
        return byId;
    const std::string_view name = trimmed(idOrName);
    for (AAX_IParameter* candidate : parameters()) {
        // Blank text matches nothing, not even a parameter with a blank name. Of several equal
        // names the first in the manager's order is taken.
        if (!name.empty() && trimmed(candidate->Name()) == name)
            return candidate;
    }
    return nullptr;
}

AAX_IParameter& Instance::parameter(std::string_view idOrName) const
{
    AAX_IParameter* found = findParameter(idOrName);
    if (found == nullptr)
        throw Error("unknown parameter \"" + std::string(idOrName) + "\"; the params command lists them");
    return *found;
}

void Instance::setParameter(std::string_view idOrName, double normalized)
{
    update(parameter(idOrName).Identifier(), normalized);
}

// Shared by setParameter and the plug-in's own PostSetValueRequest. Without GeneratePackets the
// new value would stay in the parameters object and not reach the ports.
void Instance::update(std::string_view id, double normalized)
{
    effectParameters->UpdateParameterNormalizedValue(id, normalized);
    effectParameters->GeneratePackets();
}

void Instance::setOffline(bool offline)
{
    effectParameters->NotificationReceived(
        offline ? AAX_Notification::EnteringOfflineMode : AAX_Notification::LeavingOfflineMode, {});
}

// The chunk refers to the bytes of body and does not own them, so body must outlive it and must
// not be resized behind its back.
AAX_Chunk Instance::chunkAround(State& body) const
{
    AAX_Chunk chunk{.size = static_cast<std::int32_t>(body.size()),
                    .manufacturerId = plugInType.property(AAX_Property::ManufacturerId),
                    .productId = plugInType.property(AAX_Property::ProductId),
                    .plugInId = plugInType.property(AAX_Property::PlugInId),
                    .data = body};
    // Saving and loading both use the first chunk id, so they address the same chunk.
    effectParameters->GetChunkIDFromIndex(0, chunk.chunkId);
    return chunk;
}

State Instance::saveState()
{
    const std::string failure = "the plug-in could not write its state";
    State body;
    AAX_Chunk chunk = chunkAround(body);
    require(effectParameters->GetChunkSize(chunk.chunkId, chunk.size), failure);
    body.resize(chunk.size);
    // The resize may have moved the bytes, so the chunk has to be pointed at them again.
    chunk.data = body;
    require(effectParameters->GetChunk(chunk.chunkId, chunk), failure);
    // GetChunk may lower the size: if 4096 bytes were announced and 4000 written, the tail is cut
    // off.
    body.resize(chunk.size);
    return body;
}

// Hands the plug-in's result back instead of throwing, so the caller decides what a refused state
// means.
AAX_Result Instance::loadState(State state)
{
    const AAX_Chunk chunk = chunkAround(state);
    return effectParameters->SetChunk(chunk.chunkId, chunk);
}

AAX_Result Instance::GetInputStemFormat(AAX_StemFormat& format) const
{
    format = plugInType.inputFormat();
    return AAX_Result::Success;
}

AAX_Result Instance::GetOutputStemFormat(AAX_StemFormat& format) const
{
    format = plugInType.outputFormat();
    return AAX_Result::Success;
}

void Instance::SetSignalLatency(std::int32_t samples)
{
    signalLatency = samples;
    reports.add(Report::Kind::Latency, {}, samples);
}

AAX_Result Instance::PostPacket(AAX_FieldIndex port, std::span<const std::byte> packet)
{
    return context.post(port, packet) ? AAX_Result::Success : AAX_Result::NullObject;
}

void Instance::PostSetValueRequest(std::string_view id, double normalized)
{
    // Noted before it is applied, so the request precedes whatever the plug-in reports in response
    // to the update.
    reports.add(Report::Kind::SetValue, id, normalized);
    update(id, normalized);
}

// Only noted: the parameter itself is not changed.
void Instance::PostCurrentValue(std::string_view id, double normalized)
{
    reports.add(Report::Kind::CurrentValue, id, normalized);
}

} // namespace host

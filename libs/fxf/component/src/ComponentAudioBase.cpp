/*
 * Ties an effect to its parameters and to the host: the parameters get host slots here, and are
 * saved and loaded as a keyed tree or as a byte stream. initialize has to come first, because it
 * creates the parameters and the slot map that lookups, saving and loading work on. A load finds
 * each parameter by its id and hands it the value, then sets some of them a second time once the
 * others are in place. Host refreshes asked for meanwhile wait in refreshPending until the load's
 * StateLoad object goes out of scope.
 */
#include <fxf/component/ComponentAudioBase.h>

#include <ab/ParameterInfo.h>
#include <dsp/core/EffectBase.h>
#include <fxf/component/StateKeys.h>
#include <fxf/component/StreamBounds.h>
#include <gp/ParameterState.h>

#include <algorithm>

namespace KV::FXF::COMP {
namespace {

/// Other components of the framework save their bypass switch under this id.
constexpr std::string_view bypassId = "V3BP";
constexpr int prepareMode = 1;

char toUpper(char c)
{
    // Folds ASCII letters alone, whatever the locale; other characters are compared as they are.
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool equalIgnoringCase(std::string_view a, std::string_view b)
{
    // Texts of different length are unequal, so the prefix "S" does not find "S3".
    return std::ranges::equal(a, b, {}, toUpper, toUpper);
}

bool skipByte(GP::Stream& stream)
{
    if (!hasBytesLeft(stream, 1))
        return false;
    stream.readUInt8();
    return true;
}

} // namespace

/// Gathers the host refreshes that a load asks for into one, however the load ends.
template <unsigned SlotCount>
class ComponentAudioBase<SlotCount>::StateLoad {
public:
    explicit StateLoad(ComponentAudioBase& audio) : audio(audio) { audio.applyingState = true; }
    ~StateLoad()
    {
        // The flag must fall before the refresh is sent: a request arriving between the two lines
        // then sends itself. In the other order, one arriving after the send but before the flag
        // fell would be left waiting.
        audio.applyingState = false;
        audio.sendPendingRefresh();
    }
    StateLoad(const StateLoad&) = delete;
    StateLoad& operator=(const StateLoad&) = delete;

private:
    ComponentAudioBase& audio;
};

template <unsigned SlotCount>
ComponentAudioBase<SlotCount>::ComponentAudioBase(std::unique_ptr<DSP::EffectBase> effect, Component& component,
                                                  const HostLink& host)
    : effect(std::move(effect)), host(host), component(component)
{
}

template <unsigned SlotCount>
ComponentAudioBase<SlotCount>::~ComponentAudioBase() = default;

template <unsigned SlotCount>
bool ComponentAudioBase<SlotCount>::initialize()
{
    // A repeated call must stop here, because addParameter appends and the list would otherwise
    // grow a second set.
    if (initialized)
        return true;
    // The effect comes first, since setDefaultValue on a new parameter already writes to it. Slots
    // can be dealt out only after the parameters exist.
    effect->initialize();
    createParameters();
    mapHostParameters();
    hostMapValid = true;
    // A new parameter starts at 0.5 without telling the effect, so this pass brings the effect in
    // line with the defaults.
    applyDefaultValues();
    initialized = true;
    return true;
}

template <unsigned SlotCount>
void ComponentAudioBase<SlotCount>::uninitialize()
{
    initialized = false;
    // The map still points at the parameters, so it is closed before they are destroyed;
    // getParameterByHostIndex then answers null for every slot.
    hostMapValid = false;
    parameters.clear();
    stopProcessing(false);
    effect->uninitialize();
}

template <unsigned SlotCount>
void ComponentAudioBase<SlotCount>::applyDefaultValues()
{
    for (const auto& parameter : parameters)
        parameter->applyDefaultValue();
}

template <unsigned SlotCount>
void ComponentAudioBase<SlotCount>::applyAllParameters()
{
    for (const auto& parameter : parameters)
        parameter->applyValue();
}

template <unsigned SlotCount>
void ComponentAudioBase<SlotCount>::prepare(float sampleRate, int maxBlockSize)
{
    effect->prepare(sampleRate, maxBlockSize, prepareMode);
    // applyValue reads what the effect holds and writes that back through the adaptor. A stored
    // value that differs from the effect's is not brought in by this pass.
    applyAllParameters();
}

template <unsigned SlotCount>
void ComponentAudioBase<SlotCount>::startProcessing(bool fade)
{
    // An effect that is still fading out does not count as stopped, so a start during the fade
    // goes on without a reset.
    if (isProcessingStopped())
        effect->reset();
    effect->startProcessing(fade);
}

template <unsigned SlotCount>
void ComponentAudioBase<SlotCount>::stopProcessing(bool fade)
{
    effect->stopProcessing(fade);
}

template <unsigned SlotCount>
bool ComponentAudioBase<SlotCount>::isProcessingStopped() const
{
    return effect->getProcessingState() == DSP::EffectBase::Processing::Stopped;
}

template <unsigned SlotCount>
template <typename T>
Parameter<T>& ComponentAudioBase<SlotCount>::addParameter(std::unique_ptr<ValueAdaptor<T>> adaptor, std::string name,
                                                          std::string id, ValueFormatter formatter)
{
    auto parameter = std::make_unique<Parameter<T>>(std::move(name), std::move(id), component, std::move(adaptor));
    // Without this flag getState would leave the parameter out and getChunk would write no value
    // for it.
    parameter->setPersistent(true);
    parameter->formatter = formatter;
    // Taken before the pointer is moved away. The reference survives growth of the vector, which
    // holds pointers, and ends when uninitialize clears the list.
    Parameter<T>& added = *parameter;
    parameters.push_back(std::move(parameter));
    return added;
}

// addParameter is a template whose body is known to this source file alone; this function and its
// bool twin give callers elsewhere something to link against.
template <unsigned SlotCount>
Parameter<float>& ComponentAudioBase<SlotCount>::addFloatParameter(std::unique_ptr<ValueAdaptor<float>> adaptor,
                                                                   std::string name, std::string id,
                                                                   ValueFormatter formatter)
{
    return addParameter(std::move(adaptor), std::move(name), std::move(id), formatter);
}

template <unsigned SlotCount>
Parameter<bool>& ComponentAudioBase<SlotCount>::addBoolParameter(std::unique_ptr<ValueAdaptor<bool>> adaptor,
                                                                 std::string name, std::string id,
                                                                 ValueFormatter formatter)
{
    return addParameter(std::move(adaptor), std::move(name), std::move(id), formatter);
}

template <unsigned SlotCount>
ParameterBase* ComponentAudioBase<SlotCount>::findParameter(std::string_view id) const
{
    // The first match in creation order wins, so two ids must differ in more than case for both to
    // be found.
    for (const auto& parameter : parameters)
        if (equalIgnoringCase(parameter->id, id))
            return parameter.get();
    return nullptr;
}

template <unsigned SlotCount>
ParameterBase* ComponentAudioBase<SlotCount>::getParameterByHostIndex(unsigned slot) const
{
    // The entries are atomic, so a host thread can look up a slot while another thread remaps; it
    // gets the old or the new pointer.
    return hostMapValid && slot < SlotCount ? hostMap[slot].load() : nullptr;
}

/// The description is made on request, from what never changes in a parameter, so a remap has no text to rewrite.
template <unsigned SlotCount>
void ComponentAudioBase<SlotCount>::getParameterInfo(unsigned slot, AB::ParameterInfo& info) const
{
    if (slot >= SlotCount)
        return;
    // Wipes everything but the caller's name limit, so that an empty slot reports plain defaults
    // and no leftovers from an earlier call.
    info = {.maxNameLength = info.maxNameLength};
    if (const ParameterBase* parameter = getParameterByHostIndex(slot))
        describeParameter(*parameter, info);
    // A limit of zero or less means no limit. With a limit of 8, a name of 12 characters keeps its
    // first 8.
    if (info.maxNameLength > 0 && std::ssize(info.name) > info.maxNameLength)
        info.name.resize(info.maxNameLength);
}

template <unsigned SlotCount>
void ComponentAudioBase<SlotCount>::describeParameter(const ParameterBase& parameter, AB::ParameterInfo& info) const
{
    info.name = parameter.name;
    info.isAutomatable = true;
    info.isMapped = true;
    info.hostExtra = parameter.hasFlag(ParameterBase::HostExtra);
    info.defaultValue = parameter.getNormalizedDefault();
    // The toggle case goes first, so a toggle reports two steps whatever its numSteps and
    // reportSteps say.
    if (parameter.hasFlag(ParameterBase::Toggle)) {
        info.valueType = AB::ParameterValueType::TwoState;
        info.stepCount = 2;
        info.twoState = 1;
    } else if (parameter.reportSteps) {
        info.stepCount = static_cast<std::int32_t>(parameter.numSteps);
    }
}

// Deals out slots in creation order to the exposed parameters until SlotCount is reached. With 56
// slots and 63 exposed parameters, the first 56 get slots 0 to 55 and the last seven get
// noHostIndex.
template <unsigned SlotCount>
void ComponentAudioBase<SlotCount>::mapHostParameters()
{
    unsigned slot = 0;
    for (const auto& parameter : parameters) {
        const bool getsSlot = slot < SlotCount && parameter->hasFlag(ParameterBase::HostExposed);
        parameter->hostIndex = getsSlot ? static_cast<int>(slot) : ParameterBase::noHostIndex;
        if (getsSlot)
            hostMap[slot++] = parameter.get();
    }
    // A remap can expose fewer parameters than the one before, and the slots left over would
    // otherwise keep their old pointers.
    for (; slot < SlotCount; ++slot)
        hostMap[slot] = nullptr;
}

/// A thread that finds another one remapping does not wait: it leaves its request, and the other one goes round again.
template <unsigned SlotCount>
void ComponentAudioBase<SlotCount>::remapHostParameters()
{
    if (remapRequests++ != 0)
        return;
    // Subtracts just the requests that the last pass has served. If two more arrive during the
    // first pass, the counter goes from 3 to 2, a second pass serves both, and 2 - 2 = 0 ends the
    // loop.
    for (unsigned served = 1; served != 0; served = remapRequests -= served)
        mapHostParameters();
    notifyHostParametersChanged();
}

template <unsigned SlotCount>
void ComponentAudioBase<SlotCount>::notifyHostParametersChanged()
{
    // Marked first, so that a load which ends just now on another thread cannot miss it.
    refreshPending = true;
    if (!applyingState)
        sendPendingRefresh();
}

template <unsigned SlotCount>
void ComponentAudioBase<SlotCount>::sendPendingRefresh()
{
    // The exchange lets one thread alone send a given request. Without a host the request is used
    // up, not kept for later.
    if (refreshPending.exchange(false) && host.host)
        host.host->parametersChanged(IHost::allSlots, IHost::allProperties);
}

template <unsigned SlotCount>
void ComponentAudioBase<SlotCount>::getState(StateMap& state, ChunkType type)
{
    ParameterStates states;
    for (const auto& parameter : parameters)
        if (ParameterState parameterState; parameter->getState(parameterState, type))
            states.insert_or_assign(parameter->id, std::move(parameterState));
    state.set(StateKeys::parameters, fromParameterStates(states));
}

template <unsigned SlotCount>
bool ComponentAudioBase<SlotCount>::setState(const StateMap& state, ChunkType type)
{
    const StateLoad load(*this);
    ParameterStates states;
    if (!toParameterStates(states, state.lookUp(StateKeys::parameters)))
        return false;

    bool allKnown = true;
    std::map<const ParameterBase*, const ParameterState*> entries;
    for (const auto& [id, parameterState] : states) {
        const ParameterBase* parameter = findParameter(id);
        // A locked id is passed over before the check for unknown ids, so it cannot make the load
        // fail. The foreign bypass switch is ignored as well, but only if no parameter of this
        // component has that id.
        if ((!parameter && id == bypassId) || isValueLocked(id, type))
            continue;
        allKnown = parameter != nullptr;
        // An unknown id ends the gathering; the entries found before it are still applied below,
        // and the result is false.
        if (!allKnown)
            break;
        // Ids that differ only in case meet in the same parameter, and the later one in the tree
        // wins. The pointers lead into states, which has to outlive entries.
        entries[parameter] = &parameterState;
    }

    // The tree is ordered by id, but modes and links must be in place before the values that they act on.
    std::vector<ParameterBase*> loaded;
    for (const auto& parameter : parameters) {
        const auto entry = entries.find(parameter.get());
        if (entry == entries.end())
            continue;
        if (!parameter->setState(*entry->second, type))
            return false;
        loaded.push_back(parameter.get());
    }
    reapplyDependentValues(loaded);
    return allKnown;
}

template <unsigned SlotCount>
void ComponentAudioBase<SlotCount>::getChunk(GP::Stream& stream, ChunkType type)
{
    // Counts every parameter, because even one that is not persistent writes its id, though no
    // value after it. setChunk relies on this layout.
    stream.writeUInt32(static_cast<std::uint32_t>(parameters.size()));
    for (const auto& parameter : parameters) {
        stream.writeUTF16String(parameter->id);
        parameter->getChunk(stream, type);
    }
}

template <unsigned SlotCount>
bool ComponentAudioBase<SlotCount>::setChunk(GP::Stream& stream, ChunkType type)
{
    // Takes each entry to need at least four bytes. The type is 64 bits wide so that the product
    // below cannot wrap: 4,294,967,295 entries ask for 17,179,869,180 bytes.
    constexpr std::uint64_t smallestEntry = sizeof(std::uint32_t);

    const StateLoad load(*this);
    const std::uint32_t count = stream.readUInt32();
    // Refuses an impossible count before the loop starts; a count of 3 needs at least 12 bytes
    // left. An empty chunk is a failure too.
    if (count == 0 || !hasBytesLeft(stream, count * smallestEntry))
        return false;
    std::vector<ParameterBase*> loaded;
    for (std::uint32_t entry = 0; entry < count; ++entry)
        if (!readChunkEntry(stream, type, loaded))
            return false;
    reapplyDependentValues(loaded);
    return true;
}

template <unsigned SlotCount>
bool ComponentAudioBase<SlotCount>::readChunkEntry(GP::Stream& stream, ChunkType type,
                                                   std::vector<ParameterBase*>& loaded)
{
    const std::string id = stream.readUTF16String();
    if (!isIntact(stream))
        return false;
    ParameterBase* parameter = findParameter(id);
    // The size of an unknown entry's value cannot be told, so reading cannot go on behind it. The
    // bypass switch is the exception, being one byte.
    if (!parameter)
        return id == bypassId && skipByte(stream);
    if (isValueLocked(id, type))
        return parameter->skipChunk(stream);
    loaded.push_back(parameter);
    return parameter->setChunk(stream, type);
}

// Second pass of a load: a parameter whose value acts through others was set while those still had
// their old values, so it is set again now that all are in.
template <unsigned SlotCount>
void ComponentAudioBase<SlotCount>::reapplyDependentValues(std::span<ParameterBase* const> loaded)
{
    for (ParameterBase* parameter : loaded)
        if (dependsOnLaterValues(*parameter))
            parameter->reapplyLoadedValue();
}

// The member definitions live in this source file, so another slot count needs its own line here
// before it can be linked.
template class ComponentAudioBase<56>;

} // namespace KV::FXF::COMP

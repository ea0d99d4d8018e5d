/*
 * Connects one plug-in instance to the host's controller, from creation to saving and restoring
 * its state. EffectInit finds the type that fits the host's stems, obtains an instance through an
 * application event, publishes the parameters and registers the packets that processAlgorithm
 * reads. From then on TimerWakeup does the work that the audio thread put off, while the chunk
 * methods save through the state cache and restore straight into the instrument. The restoring
 * flag holds back timer work and single-slot value refreshes during a restore.
 */
#include <ab/aax/Parameters.h>

#include <ab/aax/Parameter.h>
#include <ab/aax/PlugInTypes.h>
#include <ab/aax/ProcessAlgorithm.h>
#include <ab/aax/ProductIdentity.h>
#include <ab/aax/Requests.h>

#include <aax/AAX_CBooleanParameter.h>
#include <gp/Log.h>
#include <gp/Realtime.h>
#include <uia/Application.h>

#include <algorithm>

namespace KV::AAX {

namespace {

constexpr std::int32_t chunkVersion = 1;
constexpr std::array<char, 32> chunkName = {"plug settings"};

const GP::InternedName* const logChannel = GP::intern("ab");
constexpr GP::Log::Level logLevel = GP::Log::Level::Trace;

const PlugInTypeInfo* findPlugInType(const AAX_IController& controller)
{
    // Stereo stands in if the controller leaves a format unset.
    AAX_StemFormat input = AAX_StemFormat::Stereo;
    AAX_StemFormat output = AAX_StemFormat::Stereo;
    controller.GetInputStemFormat(input);
    controller.GetOutputStemFormat(output);
    // The first match wins, so the order in which types were added decides between types with
    // equal stems.
    for (const PlugInTypeInfo& type : plugInTypes()) {
        if (type.inputStem == input && type.outputStem == output)
            return &type;
    }
    return nullptr;
}

} // namespace

std::unique_ptr<AAX_Interface> createEffectParameters()
{
    return std::make_unique<Parameters>();
}

// The instrument is released while the instance still exists; the member itself is destroyed after
// this body.
Parameters::~Parameters()
{
    if (instance)
        instance->releaseInstrument();
}

// The instance has to come first, since the steps after it use it. Any failure returns before
// parameters or packets are registered.
AAX_Result Parameters::EffectInit()
{
    const PlugInTypeInfo* type = Controller() != nullptr ? findPlugInType(*Controller()) : nullptr;
    if (type == nullptr)
        return AAX_Result::NullObject;
    if (const AAX_Result result = requestInstance(*type); result != AAX_Result::Success)
        return result;

    instance->attach(*this);
    instance->followSampleRate(Controller()->GetSampleRate());
    publishParameters();
    // Ties the bypass parameter, published under the same identifier, to the field that blockOf
    // reads as bypassed.
    PacketDispatcher().RegisterSingleValuePacket(std::string(AAX_MasterBypassId), BypassField);
    PacketDispatcher().RegisterPacket("Plug", InstanceField,
                                      [this](AAX_CPacket& packet) { postPlugInPointer(packet); });
    return AAX_Result::Success;
}

AAX_Result Parameters::requestInstance(const PlugInTypeInfo& type)
{
    // The request lives on this stack frame, so the receiver has to fill in the instance before
    // sendEvent returns. An unanswered request gives NullComponent; an answer without an
    // instrument gives NullObject.
    PlugInRequest request{.instance = nullptr, .type = &type};
    UIA::Application* application = UIA::Application::getInstance();
    if (application == nullptr || !application->sendEvent(PlugInRequest::event, &request))
        return AAX_Result::NullComponent;
    instance = std::move(request.instance);
    return getInstrument() != nullptr ? AAX_Result::Success : AAX_Result::NullObject;
}

void Parameters::publishParameters()
{
    // The master bypass belongs to the host side alone and isn't put in slotParameters, where it
    // would shift the slot numbers.
    ParameterManager().AddParameter(std::make_unique<AAX_CBooleanParameter>(
        std::string(AAX_MasterBypassId), "Master Bypass", false, std::make_shared<AAX_CBinaryTaperDelegate>(),
        std::make_shared<AAX_CBinaryDisplayDelegate>("bypass", "on")));

    for (std::uint32_t slot = 0; slot < getInstrument()->getParameterCount(); ++slot) {
        auto parameter = std::make_unique<Parameter>(*instance, slot);
        // The manager takes ownership, so the plain pointer is kept for lookups. Slots are added
        // in ascending order, which makes the index in slotParameters equal to the slot.
        Parameter* const published = parameter.get();
        ParameterManager().AddParameter(std::move(parameter));
        slotParameters.push_back(published);
    }
}

void Parameters::postPlugInPointer(AAX_CPacket& packet) const
{
    // Hands the audio algorithm a plain pointer that doesn't own the instance.
    packet.Set(InstancePacket{instance.get()});
}

Parameter* Parameters::getSlotParameter(int slot) const noexcept
{
    return slot >= 0 && slot < std::ssize(slotParameters) ? slotParameters[slot] : nullptr;
}

void Parameters::updateParameterName(int slot)
{
    if (Parameter* parameter = getSlotParameter(slot))
        parameter->updateName();
}

void Parameters::updateAllParameterNames()
{
    for (Parameter* parameter : slotParameters)
        parameter->updateName();
}

// Slots whose value hasn't changed return early from reportValueChange, so the host hears just of
// the differences.
void Parameters::updateAllParameterValues()
{
    for (std::uint32_t slot = 0; slot < slotParameters.size(); ++slot)
        slotParameters[slot]->reportValueChange(getInstrument()->getParameterValue(slot));
}

void Parameters::refreshSlot(int slot)
{
    // Names are updated during a restore too; just the value is left out.
    updateParameterName(slot);

    // A restore ends by reporting every value itself.
    Parameter* parameter = restoring ? nullptr : getSlotParameter(slot);
    // A value that can't be adopted yet marks the slots stale again, so a later TimerWakeup
    // retries.
    if (parameter != nullptr && !parameter->followInstrumentValue())
        instance->markSlotsStale();
}

void Parameters::refreshAllSlots()
{
    for (int slot = 0; slot < std::ssize(slotParameters); ++slot)
        refreshSlot(slot);
}

void Parameters::TimerWakeup()
{
    // Returning before anything is taken keeps a program choice or stale mark waiting until the
    // restore is over.
    if (!instance || restoring)
        return;
    // A negative number means that no program was chosen. The switch happens here because the
    // audio thread merely records the choice.
    if (const int program = instance->takeProgramChange(); program >= 0 && getInstrument() != nullptr) {
        getInstrument()->setCurrentProgram(program);
        instance->refreshParameterValues();
    }
    // The mark is taken before the refresh, since refreshAllSlots may set it again.
    if (instance->takeSlotsStale())
        refreshAllSlots();
}

AAX_Result Parameters::NotificationReceived(AAX_Notification type, std::span<const std::byte> data)
{
    if (type != AAX_Notification::EnteringOfflineMode && type != AAX_Notification::LeavingOfflineMode)
        return AAX_CEffectParameters::NotificationReceived(type, data);
    if (instance)
        instance->updateOffline(type == AAX_Notification::EnteringOfflineMode);
    return AAX_Result::Success;
}

AAX_Result Parameters::GetChunkIDFromIndex(std::int32_t index, AAX_TypeId& id) const
{
    // There is a single chunk, at index 0; other indexes get an id of 0 and an error.
    id = index == 0 ? productId : 0;
    return index == 0 ? AAX_Result::Success : AAX_Result::InvalidChunkIndex;
}

AAX_Result Parameters::GetChunkSize(AAX_TypeId id, std::int32_t& size)
{
    size = 0;
    if (id != productId)
        return AAX_Result::InvalidChunkId;

    // Starts at 0 so that a plug-in without an instrument reports an empty chunk as a success. An
    // empty optional means the state couldn't be written.
    std::optional<std::int32_t> measured = 0;
    try {
        // The state is serialised here and kept, and GetChunk copies those bytes. The host
        // therefore has to ask for the size first.
        if (getInstrument() != nullptr)
            measured = stateCache.refresh(*getInstrument(), std::chrono::nanoseconds(GP::getHighResolutionTime()));
    } catch (const std::exception&) {
        measured.reset();
    }
    size = measured.value_or(0);
    KV_LOG(logChannel, logLevel, "Chunk: GetSize({:#010x}): {}", id, size);
    return measured ? AAX_Result::Success : AAX_Result::IncorrectChunkSize;
}

AAX_Result Parameters::GetChunk(AAX_TypeId id, AAX_Chunk& chunk)
{
    if (id != productId)
        return AAX_Result::InvalidChunkId;

    // Doesn't serialise, so the data matches the last size given out. Without a usable copy, or
    // with too small a buffer, the header is still filled in, with size 0, and an error is
    // returned.
    const std::optional<std::int32_t> copied = getInstrument() != nullptr ? stateCache.copyTo(chunk.data) : 0;
    chunk.version = chunkVersion;
    chunk.size = copied.value_or(0);
    chunk.name = chunkName;
    KV_LOG(logChannel, logLevel, "Chunk: Get({:#010x}, {})", id, chunk.size);
    return copied ? AAX_Result::Success : AAX_Result::IncorrectChunkSize;
}

AAX_Result Parameters::SetChunk(AAX_TypeId id, const AAX_Chunk& chunk)
{
    if (!acceptsChunkId(id))
        return AAX_Result::InvalidChunkId;
    // Checked before the cut to chunk.size below, which must not reach past the host's data.
    if (chunk.size <= 0 || chunk.size > std::ssize(chunk.data))
        return AAX_Result::IncorrectChunkSize;

    KV_LOG(logChannel, logLevel, "Chunk: Set({:#010x}, {}).enter", id, chunk.size);
    restoring = true;
    // The flag must be down again before the values are reported. Names and values go out even if
    // the restore failed, so that the host shows what the instrument now holds.
    const bool accepted = getInstrument() == nullptr || restoreState(chunk.data.first(chunk.size));
    restoring = false;
    updateAllParameterNames();
    updateAllParameterValues();
    KV_LOG(logChannel, logLevel, "Chunk: Set({:#010x}, {}).leave", id, chunk.size);
    return accepted ? AAX_Result::Success : AAX_Result::IncorrectChunkSize;
}

bool Parameters::acceptsChunkId(AAX_TypeId id) const
{
    // Chunks of the plug-ins listed as related to this type are accepted as well as its own.
    return id == productId || (instance && std::ranges::count(instance->getPlugInType().relatedPlugIns, id,
                                                              &PlugInTypeInfo::RelatedPlugIn::productId) > 0);
}

bool Parameters::restoreState(std::span<const std::byte> body)
{
    GP::MemoryStream stream;
    stream.getMemoryStorage().attach(GP::StorageMode::Read, body.data(), body.size());

    // Automation that is still queued would overwrite the restored values.
    instance->flushEvents();
    try {
        // An exception counts as a refused state, which SetChunk reports as IncorrectChunkSize.
        return getInstrument()->setChunk(stream);
    } catch (const std::exception&) {
        return false;
    }
}

AAX_Result Parameters::CompareActiveChunk(const AAX_Chunk& /*chunk*/, bool& equal) const
{
    equal = true;
    return AAX_Result::Success;
}

} // namespace KV::AAX

/*
 * Runs one instance of the effect between host and component. `process` cuts each block into
 * pieces at events and control periods, copies a piece into its own buffers, lets the component
 * work on it in place and copies the result out. `controlPosition` carries the unfinished control
 * period over to the next block, so control updates keep their distance whatever the block size.
 * State travels as a chunk that `getChunk` writes and `setChunk` reads in the same order.
 * Parameter calls look the slot up first, and an unknown slot does nothing.
 */
#include <fxf/app/AudioClass.h>

#include <dsp/core/EffectBase.h>
#include <fxf/app/FeatureSwitches.h>
#include <fxf/keywords/FXFRobot.h>
#include <fxf/presets/KXSPresetManager.h>
#include <fxf/usage/UsageDataTracking.h>
#include <gp/FeatureSwitches.h>
#include <gp/MemoryStream.h>

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace KV::FXF::APP {

namespace {

constexpr std::uint32_t chunkVersion = 1;
constexpr std::uint64_t fingerprintCapacity = 4096;

constexpr int robotPort = 8271;
// Every 40 ms the robot is given 10 ms to work, so a longer work time or a shorter period takes
// more from the thread that runs the timer.
constexpr int robotPeriodMs = 40;
constexpr int robotWorkMs = 10;

std::string versionText(const Product& product)
{
    return product.framework.productName + ' ' + GP::VersionNumber::toString(product.version, 3) + " (R" +
           std::to_string(product.buildNumber) + ')';
}

/// The host has no way to hear of a preset file that is missing, and the values in place are still good.
template <typename Load>
void loadIfReadable(Load load)
{
    // Only `std::runtime_error` is held back; other exceptions, such as a lack of memory, still
    // reach the caller.
    try {
        load();
    } catch (const std::runtime_error&) {
    }
}

} // namespace

// The members are built in the order of their declaration, not of this list. The preset handler
// needs the host and the component, and the buffers ask the component for a side chain, so these
// have to be declared after it.
AudioClass::AudioClass(AB::InterfaceBase& hostInterface, const Product& product)
    : IInstrument(hostInterface, product.hostSlotCount),
      product(product),
      componentHost(hostInterface),
      component(product.createComponent()),
      presetHandler(&componentHost, *component),
      buffers(component->hasSidechain() ? 4 : 2)
{
    hostInterface.setEventMask(AB::InterfaceBase::AllEvents);
}

AudioClass::~AudioClass()
{
    // The timer goes first, so that no tick finds a robot half gone. The robot goes next, as it
    // refers to the component and the presets.
    stopTimer(robotTimer);
    robot.reset();
    // It uses the preset handler's link to the host until then.
    component->uninitialize();
}

bool AudioClass::initialize()
{
    if (presetHandler.getPresetManager() == nullptr || !component->initialize(presetHandler.getHostLink()))
        return false;
    // From here on the effect hears of the clock state that `process` sets for each block.
    broadcaster.addListener(&audio().getEffect());
    if (GP::FeatureSwitches::isOn(TestAutomationSwitch))
        createRobot();
    return true;
}

void AudioClass::createRobot()
{
    try {
        robot.reset(new ROBOT::FXFRobot(*component, presets()));
        robot->setupKeywords(versionText(product));
        robot->listen(robotPort);
        // Started last, so that a port already taken, which throws above, leaves no timer running.
        robotTimer = startTimer(robotPeriodMs, 0);
    } catch (const std::exception&) {
        // Another instance has the port, and this one plays on without.
        robot.reset();
    }
}

bool AudioClass::onEvent(int type, void*)
{
    if (type == UIA::Event::Timer && robot)
        robot->work(robotWorkMs);
    return false;
}

void AudioClass::detachHost()
{
    IInstrument::detachHost();
    // The preset handler has its own link to the host, which the base does not know of.
    presetHandler.getHostLink().host = nullptr;
}

void AudioClass::process()
{
    if (inputBlocks().empty() || outputBlocks().empty() || !inputBlocks()[0].hasAudio() ||
        !outputBlocks()[0].hasAudio())
        return;

    // The time comes before the events and the audio, so that the whole block is worked out with
    // its own clock state.
    broadcaster.setTimeInfo(&getHost()->getClock().getState());
    audio().startProcessing(false);

    const HostChannels channels = takeHostChannels();
    const std::uint32_t blockFrames = inputBlocks()[0].frameCount();
    if (std::exchange(reportedBlockSize, blockFrames) != blockFrames)
        usage_data_tracking::setBufferSize(blockFrames);

    // With `controlPosition` at 100, a block of 64 frames and an event at 50, the pieces are 28,
    // 22 and 14 frames long: the first completes the control period, the second ends at the event.
    // No piece is empty, since the next event lies beyond `position` and `controlPosition` stays
    // below `controlPeriod`, so the loop always ends.
    for (std::uint32_t position = 0; position < blockFrames;) {
        const std::uint32_t nextEvent = applyEventsAt(position, blockFrames);
        const std::uint32_t frames = std::min(nextEvent - position, controlPeriod - controlPosition);
        processPiece(channels, position, frames);
        position += frames;
    }
}

AudioClass::HostChannels AudioClass::takeHostChannels()
{
    HostChannels channels;
    const AB::AudioBlock& input = inputBlocks()[0];
    channels.inputs[0] = input.channel(0);
    // A mono input feeds both sides.
    channels.inputs[1] = input.channel(input.channelCount() == 2 ? 1 : 0);

    // Without a second input block the main input serves as the side chain. An inactive left
    // channel is silence, and an inactive right one repeats the left.
    const AB::AudioBlock& sideChain = component->hasSidechain() && inputBlocks().size() == 2 ? inputBlocks()[1] : input;
    channels.inputs[2] = sideChain.isChannelActive(0) ? sideChain.channel(0) : nullptr;
    channels.inputs[3] = sideChain.isChannelActive(1) ? sideChain.channel(1) : channels.inputs[2];

    // The writers' count stays raised until the block is bound again.
    AB::AudioBlock& output = outputBlocks()[0];
    channels.outputs[0] = output.beginWrite(0);
    channels.outputs[1] = output.channelCount() == 2 ? output.beginWrite(1) : nullptr;
    return channels;
}

/// Answers where the next event lies, or else the block's end.
std::uint32_t AudioClass::applyEventsAt(std::uint32_t position, std::uint32_t blockFrames)
{
    AB::Event event;
    std::int32_t nextOffset = 0;
    // Takes every event that is due at this position before any audio is processed. Events of
    // other types are used up without effect.
    while (getHost()->nextEventAt(static_cast<std::int32_t>(position), event, nextOffset)) {
        if (event.type == AB::EventType::ParameterChange)
            setParameterFromHost(event.index, event.parameterValue());
    }
    // The offset is signed and the position is not, so a plain comparison would turn -1 into a
    // huge offset. An offset at or before the position means that no event follows, and one past
    // the block is cut to its end.
    return std::cmp_greater(nextOffset, position) ? std::min<std::uint32_t>(nextOffset, blockFrames) : blockFrames;
}

// The caller keeps `frames` within the rest of the control period, so a piece fits the buffers of
// 128 frames and `controlPosition` meets `controlPeriod` exactly. All inputs are copied before an
// output is written, so the host may use the same memory for both.
void AudioClass::processPiece(const HostChannels& channels, std::uint32_t position, std::uint32_t frames)
{
    std::array<float*, 4> pointers{};
    for (std::size_t channel = 0; channel < buffers.size(); ++channel) {
        pointers[channel] = buffers[channel].data();
        if (const float* input = channels.inputs[channel])
            std::copy_n(input + position, frames, pointers[channel]);
        else
            std::fill_n(pointers[channel], frames, 0.0f);
    }

    audio().process(frames, pointers.data());
    controlPosition += frames;
    if (controlPosition == controlPeriod) {
        audio().processControl();
        controlPosition = 0;
    }

    for (std::size_t channel = 0; channel < channels.outputs.size(); ++channel) {
        if (float* output = channels.outputs[channel])
            std::copy_n(pointers[channel], frames, output + position);
    }
}

void AudioClass::setSampleRate(std::uint32_t rate)
{
    const bool wasProcessing = !component->isProcessingStopped();
    if (wasProcessing)
        component->stopProcessing(false);
    component->setSampleRate(static_cast<float>(rate), controlPeriod);
    // The flag is set before the load, so a preset that cannot be read is not tried again. The
    // load follows the new sample rate, and processing resumes only after it.
    if (!std::exchange(firstPresetLoaded, true))
        loadIfReadable([this] { presets().loadFirstFactoryPreset(); });
    if (wasProcessing)
        component->startProcessing(false);
    if (std::exchange(reportedSampleRate, rate) != rate)
        usage_data_tracking::setSampleRate(rate);
}

void AudioClass::startProcessing()
{
    // The component host hands out the instance's mutex, which is recursive, so a thread that
    // already holds it can still come in.
    const std::lock_guard lock(componentHost.getProcessingMutex());
    component->startProcessing(false);
}

void AudioClass::stopProcessing()
{
    const std::lock_guard lock(componentHost.getProcessingMutex());
    component->stopProcessing(false);
}

int AudioClass::getCurrentProgram() const
{
    return presets().getCurrentPreset().index;
}

void AudioClass::setCurrentProgram(int index)
{
    // Loading the current program again would throw away the changes made to it since.
    if (index < std::ssize(product.factoryPresetNames) && index != getCurrentProgram())
        loadIfReadable([this, index] { presets().loadPresetByIndex(index); });
}

void AudioClass::getProgramName(int index, std::string& name) const
{
    // An index past the last factory preset gives an empty name.
    if (index == -1)
        name = presets().getCurrentName();
    else
        name = index < std::ssize(product.factoryPresetNames) ? presets().presetName(index) : std::string();
}

void AudioClass::getParameterName(std::uint32_t slot, std::size_t maxLength, std::string& name) const
{
    if (const COMP::ParameterBase* parameter = parameterIn(slot))
        name = parameter->name.substr(0, maxLength);
}

void AudioClass::getParameterInfo(std::uint32_t slot, AB::ParameterInfo& info) const
{
    audio().getParameterInfo(slot, info);
}

float AudioClass::getParameterValue(std::uint32_t slot) const
{
    const COMP::ParameterBase* parameter = parameterIn(slot);
    return parameter != nullptr ? parameter->getNormalized() : 0.0f;
}

void AudioClass::setParameterFromHost(std::uint32_t slot, float normalized)
{
    if (COMP::ParameterBase* parameter = parameterIn(slot))
        parameter->setNormalizedFromHost(normalized);
}

bool AudioClass::parameterValueToText(std::uint32_t slot, float normalized, std::string& text) const
{
    const COMP::ParameterBase* parameter = parameterIn(slot);
    // Without a formatter there is no text to give, and `text` stays untouched.
    if (parameter == nullptr || parameter->formatter == nullptr)
        return false;
    text = parameter->valueText(normalized);
    return true;
}

bool AudioClass::getChunk(GP::MemoryStream& stream)
{
    stream.setByteOrder(GP::Stream::littleEndian);
    if (getHost() == nullptr)
        return false;
    // The chunk is the product's id, the version and then the preset state, with numbers in
    // little-endian order on every platform. `setChunk` depends on this order.
    stream.writeUInt32(product.framework.chunkId);
    stream.writeUInt32(chunkVersion);
    return presets().writeState(stream);
}

bool AudioClass::setChunk(GP::MemoryStream& stream)
{
    stream.setByteOrder(GP::Stream::littleEndian);
    // The checks run from left to right and each reads on from where the last one stopped. A wrong
    // id or version ends them before `readState` can touch the presets.
    if (getHost() == nullptr || stream.readUInt32() != product.framework.chunkId ||
        stream.readUInt32() != chunkVersion || !presets().readState(stream))
        return false;
    // The values changed without the host's doing, so it is told to fetch them again.
    getHost()->refreshParameterValues();
    return true;
}

std::optional<std::string> AudioClass::getStateFingerprint()
{
    GP::MemoryStream stream;
    GP::MemoryStorage& storage = stream.getMemoryStorage();
    storage.open(GP::StorageMode::ReadWrite, fingerprintCapacity, 1.0f);
    // Eight bytes of revision and one for the modified flag precede the component's values, so a
    // change to any of the three gives another fingerprint.
    stream.writeUInt64(presets().getRevision());
    stream.writeUInt8(component->isPresetModified() ? 1 : 0);
    // The storage is checked after the last write, so that a failure during any of them gives no
    // fingerprint instead of a cut-off one.
    if (!component->getChunk(stream, ChunkType::Project) || !storage.isUsable())
        return std::nullopt;
    return std::string(storage.getData().begin(), storage.getData().end());
}

bool AudioClass::writeComponentState(GP::MemoryStream& stream)
{
    // The cast gives null for a manager of another preset format, and for none at all.
    auto* manager = dynamic_cast<DB::KXSPresetManager*>(presetHandler.getPresetManager());
    return manager != nullptr && manager->writeComponentState(stream);
}

bool AudioClass::readComponentState(GP::MemoryStream& stream)
{
    auto* manager = dynamic_cast<DB::KXSPresetManager*>(presetHandler.getPresetManager());
    return manager != nullptr && manager->readComponentState(stream);
}

} // namespace KV::FXF::APP

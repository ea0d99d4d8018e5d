/*
 * Carries audio, MIDI, transport and parameter traffic between the AAX host and the instrument.
 * Each block enters at render; tryRender then sends it either through the bypass delay or through
 * event handling and processBlock, and a block it can't take becomes silence. Parameter calls from
 * the instrument go the other way, through the Parameters object given to attach, and have no
 * effect before that. On the realtime thread, automation and name changes just mark the slots
 * stale, and Parameters::TimerWakeup catches up later.
 */
#include <ab/InterfaceAAX.h>

#include <ab/aax/Parameter.h>
#include <ab/aax/Parameters.h>

#include <gp/Realtime.h>

#include <algorithm>

namespace KV::AB {

namespace {

// Searched by stemFormatToChannelLayout; a stem format without a row here maps to
// ChannelLayout::None.
constexpr std::pair<AAX_StemFormat, ChannelLayout> stemLayouts[] = {
    {AAX_StemFormat::Mono, ChannelLayout::Mono},
    {AAX_StemFormat::Stereo, ChannelLayout::Stereo},
    {AAX_StemFormat::Lcr, ChannelLayout::LeftCentreRight},
    {AAX_StemFormat::Quad, ChannelLayout::Quadraphonic},
    {AAX_StemFormat::Surround50, ChannelLayout::Surround50},
    {AAX_StemFormat::Surround51, ChannelLayout::Surround51},
    {AAX_StemFormat::Surround61, ChannelLayout::Surround61},
    {AAX_StemFormat::Surround71Dts, ChannelLayout::Surround71},
};

std::uint32_t channelsOf(AAX_StemFormat format)
{
    return channelLayoutChannelCount(stemFormatToChannelLayout(format));
}

std::uint32_t inputChannelsOf(const AAX::PlugInTypeInfo& type)
{
    // The side chain counts as one channel because createInputBlocks adds it as a mono block; the
    // two must agree.
    return channelsOf(type.inputStem) + (type.sideChain ? 1 : 0);
}

std::uint32_t outputChannelsOf(const AAX::PlugInTypeInfo& type)
{
    // Must cover the same stems as createOutputBlocks, since the base class is constructed with
    // this total.
    std::uint32_t channels = channelsOf(type.outputStem);
    for (const AAX_StemFormat stem : type.auxOutputStems)
        channels += channelsOf(stem);
    return channels;
}

/// The host's ticks are four times as fine as ours.
MusicalPosition fromHostTicks(std::int64_t ticks)
{
    static_assert(AAX_ITransport::ticksPerQuarter == 4 * ticksPerQuarter);
    // Divides by four and rounds halves up: the second-lowest bit is set when the remainder is 2
    // or 3. So 5 host ticks give 1 + 0 = 1, and 6 give 1 + 1 = 2.
    return ticksToMusicalPosition((ticks >> 2) + (ticks >> 1 & 1));
}

std::uint32_t midiMessageLength(std::uint8_t status)
{
    constexpr std::uint8_t withTwoDataBytes[] = {0x80, 0x90, 0xA0, 0xB0, 0xE0, 0xF2};
    constexpr std::uint8_t withOneDataByte[] = {0xC0, 0xD0, 0xF1, 0xF3};
    // Channel messages lose their channel number before the lookup, so 0x93 is found as 0x90 and
    // is three bytes long. System messages are compared whole; a status in neither table, such as
    // 0xF8, is a single byte.
    const std::uint8_t statusClass = status < MidiMessage::firstSystemStatus ? status & 0xF0U : status;
    if (std::ranges::count(withTwoDataBytes, statusClass) > 0)
        return 3;
    return std::ranges::count(withOneDataByte, statusClass) > 0 ? 2 : 1;
}

} // namespace

ChannelLayout stemFormatToChannelLayout(AAX_StemFormat format) noexcept
{
    for (const auto& [stem, layout] : stemLayouts) {
        if (stem == format)
            return layout;
    }
    return ChannelLayout::None;
}

InterfaceAAX::InterfaceAAX(const AAX::PlugInTypeInfo& type)
    : InterfaceBase(inputChannelsOf(type), outputChannelsOf(type)), plugInType(type)
{
}

// Prepares the bypass delay, then reports the latency if latencyChanged ran earlier without a
// controller or if the latency isn't zero. A zero latency with nothing pending needs no report.
void InterfaceAAX::attach(AAX::Parameters& owner)
{
    parameters = &owner;
    followLatency();
    if (latencyPending || computeLatency() != 0)
        latencyChanged();
}

void InterfaceAAX::followSampleRate(float rate)
{
    // The range check comes before the cast, because converting an out-of-range float to an
    // integer is undefined. NaN fails both comparisons, so it counts as 0 like other unusable
    // rates; 44100.5 becomes 44100.
    const bool usable = rate >= 1.0f && rate < static_cast<float>(INT32_MAX);
    if (const std::uint32_t whole = usable ? static_cast<std::uint32_t>(rate) : 0; whole != getHostSampleRate()) {
        // No block may run while the bypass's delay is replaced.
        const std::lock_guard lock(getProcessingMutex());
        setSampleRate(whole);
        followLatency();
    }
}

void InterfaceAAX::followLatency()
{
    // The delay matches the plug-in's latency, so that bypassed sound keeps its timing. It can
    // pair just the channels that exist on both sides: mono in and stereo out gives one.
    bypassDelay.prepare(std::min(getInputChannelCount(), getOutputChannelCount()), computeLatency());
}

// Both a false result and an exception from tryRender end in the loop that zeroes the outputs, so
// the host isn't left with undefined buffer contents.
void InterfaceAAX::render(const HostBlock& block) noexcept
{
    try {
        if (tryRender(block))
            return;
    } catch (...) {
        // There is nobody to tell on this thread, and the host must play on.
    }
    for (std::uint32_t channel = 0; channel < getOutputChannelCount(); ++channel)
        std::fill_n(block.outputs[channel], block.frames, 0.0f);
}

bool InterfaceAAX::tryRender(const HostBlock& block)
{
    // Runs before this method takes the processing mutex, since a changed rate makes
    // followSampleRate lock the same mutex.
    followSampleRate(block.sampleRate);

    // Without frames no event could take effect, so they all stay queued.
    if (block.frames == 0)
        return true;

    // Tries the lock instead of waiting for it: if another thread holds it, this block is given up
    // and render writes silence. An inactive plug-in ends the same way.
    const std::unique_lock lock(getProcessingMutex(), std::try_to_lock);
    if (!lock || !isActive())
        return false;

    // Set anew for the block at hand. It stays null for types without MIDI output, which makes
    // sendMidiOut and passThrough drop their messages.
    midiOutput = plugInType.midiOutput ? block.midiOutput : nullptr;
    // Queued parameter changes are applied during bypass as well, so the instrument's values keep
    // up with automation.
    if (block.bypassed) {
        passThrough(block);
        applyQueuedParameterChanges();
    } else {
        // The bypass delay is given the input of processed blocks too, before processing starts,
        // and finish gets the outputs after processBlock. Keep this order around the processing.
        bypassDelay.listen(block.inputs, block.frames);
        bindHostBuffers(block.inputs, block.outputs, block.frames);
        processAAXBlock(block);
        processBlock();
        bypassDelay.finish(block.outputs, getOutputChannelCount(), block.frames);
    }
    return true;
}

// MIDI packets are forwarded unaltered here, system messages included, whereas takeMidiInput
// leaves those out.
void InterfaceAAX::passThrough(const HostBlock& block)
{
    bypassDelay.play(block.inputs, block.outputs, getOutputChannelCount(), block.frames);
    if (midiOutput != nullptr && block.midiInput != nullptr) {
        for (const AAX_MIDIPacket& packet : block.midiInput->GetPackets())
            midiOutput->PostMIDIPacket(packet);
    }
}

void InterfaceAAX::processAAXBlock(const HostBlock& block)
{
    TransportInfo transport;
    // Prefers the transport of the MIDI node and falls back on the one reached through Parameters.
    // If neither exists, the TransportInfo keeps its initial values.
    if (const AAX_ITransport* host = block.midiInput != nullptr ? block.midiInput->GetTransport() : nullptr)
        fillTransportInfo(*host, transport);
    else
        getTransport(transport);
    advanceClock(transport, block.frames);

    if ((getEventMask() & MidiInputEvents) != 0 && block.midiInput != nullptr)
        takeMidiInput(*block.midiInput);
    // Comes after takeMidiInput, so that the messages of this block are posted before the queue is
    // drained, and before tryRender calls processBlock.
    drainEvents();
}

void InterfaceAAX::takeMidiInput(const AAX_IMIDINode& node)
{
    for (const AAX_MIDIPacket& packet : node.GetPackets()) {
        // Bytes past the packet's length read as 0, so leftovers in a short packet don't get into
        // the event.
        const auto byte = [&packet](std::uint32_t index) -> std::uint8_t {
            return index < packet.length ? packet.data[index] : 0;
        };
        if (packet.data[0] >= MidiMessage::firstSystemStatus)
            continue;
        // The message is posted below as well; following the program choice doesn't consume it.
        followProgramChoice(byte(0), byte(1), byte(2));
        postMidiInput(packet.timestamp, {MidiMessage::Kind::Channel, byte(0), byte(1), byte(2)});
    }
}

// Remembers the two bank select values and combines them when a program change arrives. Bank
// values 1 and 2 with program 5 give (1 * 128 + 2) * 128 + 5 = 16645. The channel is masked off,
// so the channels share one bank. The result waits for Parameters::TimerWakeup, and a later choice
// replaces one not yet taken.
void InterfaceAAX::followProgramChoice(std::uint8_t status, std::uint8_t first, std::uint8_t second) noexcept
{
    constexpr std::uint8_t controlChange = 0xB0;
    constexpr std::uint8_t programChangeStatus = 0xC0;
    constexpr std::uint8_t bankSelect[] = {0, 32};
    constexpr int programsInBank = 128;

    const std::uint8_t statusClass = status & 0xF0U;
    for (std::size_t part = 0; part < bank.size(); ++part) {
        if (statusClass == controlChange && (first & MidiMessage::dataMask) == bankSelect[part])
            bank[part] = second & MidiMessage::dataMask;
    }
    if (statusClass == programChangeStatus)
        programChange = (bank[0] * programsInBank + bank[1]) * programsInBank + (first & MidiMessage::dataMask);
}

void InterfaceAAX::fillTransportInfo(const AAX_ITransport& host, TransportInfo& transport) noexcept
{
    const AAX_ITransport::Meter meter = host.GetCurrentMeter();
    const AAX_ITransport::Loop loop = host.GetCurrentLoopPosition();
    // This assignment drops the previous flags, so it has to precede the two set calls.
    transport.flags = TransportInfo::MeterValid | TransportInfo::LoopValid;
    transport.set(TransportInfo::Playing, host.IsTransportPlaying());
    transport.set(TransportInfo::Looping, loop.looping);
    transport.tempo = static_cast<float>(host.GetCurrentTempo());
    transport.numerator = meter.numerator;
    transport.denominator = meter.denominator;
    transport.position = fromHostTicks(host.GetCurrentTickPosition());
    transport.loopStart = fromHostTicks(loop.startTick);
    transport.loopEnd = fromHostTicks(loop.endTick);
}

void InterfaceAAX::getTransport(TransportInfo& transport)
{
    if (const AAX_ITransport* host = parameters != nullptr ? parameters->Transport() : nullptr)
        fillTransportInfo(*host, transport);
}

void InterfaceAAX::createInputBlocks(AudioBlockList& blocks)
{
    // The order of the blocks is the channel order: main input first, then the side chain.
    blocks.clear();
    blocks.add(stemFormatToChannelLayout(plugInType.inputStem));
    if (plugInType.sideChain)
        blocks.add(ChannelLayout::Mono);
}

void InterfaceAAX::createOutputBlocks(AudioBlockList& blocks)
{
    blocks.clear();
    blocks.add(stemFormatToChannelLayout(plugInType.outputStem));
    for (const AAX_StemFormat stem : plugInType.auxOutputStems)
        blocks.add(stemFormatToChannelLayout(stem));
}

void InterfaceAAX::sendMidiOut(const Event& event)
{
    if (midiOutput == nullptr)
        return;
    const MidiMessage message = event.midiMessage();
    AAX_MIDIPacket packet{.timestamp = static_cast<std::uint32_t>(event.sampleOffset),
                          .length = midiMessageLength(message.status),
                          .data = {message.status}};
    if (packet.length > 1)
        packet.data[1] = message.data1 & MidiMessage::dataMask;
    if (packet.length > 2)
        packet.data[2] = message.data2 & MidiMessage::dataMask;
    midiOutput->PostMIDIPacket(packet);
}

// Null before attach and for a slot out of range; the callers then do nothing.
AAX::Parameter* InterfaceAAX::parameterIn(int slot) const
{
    return parameters != nullptr ? parameters->getSlotParameter(slot) : nullptr;
}

void InterfaceAAX::beginParameterEdit(int slot)
{
    if (AAX::Parameter* parameter = parameterIn(slot))
        parameter->Touch();
}

void InterfaceAAX::automateParameter(int slot, float normalized)
{
    // One value that automation drags along with another must not call the host from the audio thread.
    if (GP::isInRealtimeSection())
        markSlotsStale();
    else if (AAX::Parameter* parameter = parameterIn(slot))
        parameter->reportValueChange(normalized);
}

void InterfaceAAX::endParameterEdit(int slot)
{
    if (AAX::Parameter* parameter = parameterIn(slot))
        parameter->Release();
}

void InterfaceAAX::notifyParameterValue(int slot, float normalized)
{
    if (AAX::Parameter* parameter = parameterIn(slot))
        parameter->notifyValue(normalized);
}

int InterfaceAAX::getParameterHighlight(int slot) const
{
    constexpr int highlightOfColour[] = {0, 3, 1, 2, 4};
    const AAX::Parameter* parameter = parameterIn(slot);
    // The cast turns a negative colour into a huge index, so the bounds check below catches it too
    // and yields 0. Colour 1 gives 3.
    const auto colour = static_cast<std::size_t>(parameter != nullptr ? parameter->getHighlightColour() : 0);
    return colour < std::size(highlightOfColour) ? highlightOfColour[colour] : 0;
}

void InterfaceAAX::refreshParameterValues()
{
    if (parameters != nullptr)
        parameters->updateAllParameterValues();
}

void InterfaceAAX::parametersChanged(int slot, int flags)
{
    // Just name changes matter here. A negative slot stands for the whole set of slots.
    if ((flags & namesChanged) == 0 || parameters == nullptr)
        return;
    if (GP::isInRealtimeSection())
        markSlotsStale();
    else if (slot < 0)
        parameters->refreshAllSlots();
    else
        parameters->refreshSlot(slot);
}

void InterfaceAAX::latencyChanged()
{
    AAX_IController* controller = parameters != nullptr ? parameters->Controller() : nullptr;
    // Without a controller the report is owed, and attach makes up for it.
    latencyPending = controller == nullptr;
    if (controller != nullptr)
        controller->SetSignalLatency(static_cast<std::int32_t>(computeLatency()));
}

} // namespace KV::AB

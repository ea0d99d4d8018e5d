/*
 * Runs an instrument inside the host's block cycle and hides a difference of sample rate from it.
 * Activation asks the instrument for its pins, builds block lists from them and picks an internal
 * rate. If that rate differs from the host's, the host's buffers are bound to this object's own
 * lists and a converter carries the audio to and from the instrument's; otherwise they are bound
 * to the instrument's lists directly. Queued events are drained before the instrument processes
 * and recycled after it, while rising tickets tell other threads which ones are done.
 */
#include <ab/InterfaceBase.h>

#include "InternalRate.h"
#include "RateConverter.h"
#include "RealtimeFloatingPoint.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace KV::AB {

namespace {

constexpr float initialTempo = 120.0f;
constexpr std::int32_t pinNameLength = 64;
// Only what `getPropertySize` reports; `getProperty` limits the text by the capacity in the
// request.
constexpr std::size_t valueTextPropertySize = 280;

using PinQuery = bool (IInstrument::*)(std::uint32_t, PinProperties&) const;

/// The instrument's first pins, as many as cover the channels.
std::vector<PinProperties> queryPins(const IInstrument& instrument, PinQuery query, std::uint32_t channels)
{
    std::vector<PinProperties> pins;
    // Three channels with stereo pins give two pins, which cover four. The limit on pins ends the
    // loop however few channels the layouts add.
    for (std::uint32_t covered = 0; covered < channels && pins.size() < AudioBlock::maxChannels;) {
        PinProperties pin{.maxNameLength = pinNameLength};
        if (!(instrument.*query)(static_cast<std::uint32_t>(pins.size()), pin))
            break;
        covered += channelLayoutChannelCount(pin.layout);
        pins.push_back(std::move(pin));
    }
    return pins;
}

void createBlocks(AudioBlockList& blocks, const std::vector<PinProperties>& pins)
{
    blocks.clear();
    for (const PinProperties& pin : pins)
        blocks.add(pin.layout);
}

/// Gives each block empty buffers with room for `capacity` frames, and marks the channels that it lacks inactive.
void prepareBlocks(AudioBlockList& blocks, std::uint32_t capacity)
{
    for (std::size_t index = 0; index < blocks.size(); ++index) {
        AudioBlock& block = blocks[index];
        block.allocate(block.channelCount(), capacity);
        // Sets every bit from the channel count up: for a stereo block, all but bits 0 and 1.
        block.setInactiveChannels(~AudioBlock::ChannelMask() << block.channelCount());
    }
    blocks.resize(0);
}

} // namespace

InterfaceBase::InterfaceBase(std::uint32_t inputChannelCount, std::uint32_t outputChannelCount)
    : inputChannels(inputChannelCount), outputChannels(outputChannelCount), clock(*this, initialTempo)
{
}

InterfaceBase::~InterfaceBase()
{
    // Virtual dispatch no longer reaches a derived class here, and the qualified call says so.
    // After an earlier release this finds no instrument and does nothing more.
    InterfaceBase::releaseInstrument();
}

bool InterfaceBase::activate()
{
    const std::lock_guard lock(processingMutex);
    if (!instrument || !instrument->initialize())
        return false;

    // The pins must be known before the lists are made, and the lists before `prepareForHostRate`
    // allocates their blocks and counts their channels.
    updatePins();
    for (AudioBlockList* blocks : {&ownInputs, &instrument->inputBlocks()})
        createInputBlocks(*blocks);
    for (AudioBlockList* blocks : {&ownOutputs, &instrument->outputBlocks()})
        createOutputBlocks(*blocks);

    // A rate that cannot be served does not fail the activation: the instance stays inactive until
    // `setSampleRate` brings one that can.
    const bool prepared = prepareForHostRate();
    instrument->onActivated();
    activated = true;
    active = prepared;
    return true;
}

void InterfaceBase::releaseInstrument()
{
    active = false;
    const std::lock_guard lock(processingMutex);
    if (!instrument)
        return;

    // Comes first, so that the instrument no longer holds the host while it is torn down. The
    // events are then drained and finished, so that no ticket drawn before the drain stays
    // pending.
    instrument->detachHost();
    drainEvents();
    finishEvents();
    instrument.reset();
    activated = false;
}

void InterfaceBase::updatePins()
{
    inputPins = queryPins(*instrument, &IInstrument::getInputPinProperties, inputChannels);
    outputPins = queryPins(*instrument, &IInstrument::getOutputPinProperties, outputChannels);
}

void InterfaceBase::createInputBlocks(AudioBlockList& blocks)
{
    createBlocks(blocks, inputPins);
}

void InterfaceBase::createOutputBlocks(AudioBlockList& blocks)
{
    createBlocks(blocks, outputPins);
}

void InterfaceBase::setSampleRate(std::uint32_t rate)
{
    const std::lock_guard lock(processingMutex);
    active = false;
    // Must be taken before `hostRate`, `internalRate` and the converter change, as it is computed
    // from all three.
    const std::uint32_t latencyBefore = computeLatency();
    hostRate = rate;
    // Before activation the rate is only stored, for `activate` to use.
    if (!activated || !prepareForHostRate())
        return;

    if (computeLatency() != latencyBefore)
        latencyChanged();
    active = true;
}

bool InterfaceBase::prepareForHostRate()
{
    converter.reset();
    internalRate = chooseInternalRate(*instrument, hostRate);
    if (internalRate == 0)
        return false;

    if (internalRate != hostRate)
        converter = std::make_unique<RateConverter>(hostRate, internalRate, ownInputs.channelCount(),
                                                    ownOutputs.channelCount());
    const std::uint32_t oneSecond = internalRate;
    // With a converter the instrument's blocks need storage of their own, here one second at the
    // internal rate. Without one they are bound to the host's buffers and need none, and the same
    // goes for this object's own lists below.
    for (AudioBlockList* blocks : {&instrument->inputBlocks(), &instrument->outputBlocks()})
        prepareBlocks(*blocks, converter ? oneSecond : 0);
    for (AudioBlockList* blocks : {&ownInputs, &ownOutputs})
        prepareBlocks(*blocks, 0);

    instrument->setSampleRate(internalRate);
    return true;
}

std::uint32_t InterfaceBase::computeLatency() const
{
    if (!instrument || internalRate == 0)
        return 0;
    // At 96000 outside and 48000 inside, an instrument latency of 100 frames counts as 200. The
    // converter's latency is in host frames already.
    const double hostFramesPerFrame = static_cast<double>(hostRate) / internalRate;
    return static_cast<std::uint32_t>(std::lround(hostFramesPerFrame * instrument->getLatency())) +
           (converter ? converter->latency() : 0);
}

std::uint32_t InterfaceBase::toInternalFrames(std::uint32_t hostFrames) const noexcept
{
    return converter ? converter->internalFrames(hostFrames) : hostFrames;
}

void InterfaceBase::updateOffline(bool rendersOffline)
{
    // The exchange compares and stores in one step, so two threads that report the same change
    // pass it on once.
    if (offline.exchange(rendersOffline) != rendersOffline)
        setOffline(rendersOffline);
}

void InterfaceBase::setOffline(bool rendersOffline)
{
    if (instrument)
        instrument->setOffline(rendersOffline);
}

InterfaceBase::EventTicket InterfaceBase::queueEvent(const Event& event)
{
    // The ticket is drawn after the push, so whoever has seen it also finds the event in the inbox.
    events.push(event);
    return ++lastQueuedTicket;
}

void InterfaceBase::flushEvents() noexcept
{
    // Read before the flush: an event pushed after the flush could otherwise be marked finished
    // while it still waits.
    const EventTicket ticket = lastQueuedTicket;
    events.flushInbox();
    finishTicketsUpTo(ticket);
}

void InterfaceBase::drainEvents() noexcept
{
    // Read before the drain, so each ticket up to it belongs to an event already pushed. If event
    // 8 slips in after 7 was read, it may be drained too, but stays pending until a later drain
    // and finish.
    lastDrainedTicket = lastQueuedTicket;
    events.drainInbox(eventOffsetScale());
}

void InterfaceBase::finishEvents() noexcept
{
    events.recycle();
    cursor = {};
    finishTicketsUpTo(lastDrainedTicket);
}

void InterfaceBase::finishTicketsUpTo(EventTicket ticket) noexcept
{
    EventTicket finished = lastFinishedTicket;
    // Only ever raises the value, as a flush may race with the audio thread: with 9 finished, a
    // call for 7 changes nothing. A failed exchange reloads `finished` for the next test.
    while (finished < ticket && !lastFinishedTicket.compare_exchange_weak(finished, ticket)) {
    }
}

std::optional<double> InterfaceBase::eventOffsetScale() const noexcept
{
    return converter ? std::optional(static_cast<double>(internalRate) / hostRate) : std::nullopt;
}

void InterfaceBase::bindHostBuffers(float* const* inputs, float* const* outputs, std::uint32_t frames) noexcept
{
    if (inputChannels > 0)
        hostInputs().bind(inputs, frames, AudioBlock::Direction::Input);
    // Needed even without inputs, since `processBlock` takes the host's frame count from the bound
    // outputs.
    hostOutputs().bind(outputs, frames, AudioBlock::Direction::Output);
}

void InterfaceBase::advanceClock(const TransportInfo& transport, std::uint32_t frames)
{
    clock.update(transport, frames);
    clock.generateEvents(events, eventMask);
}

void InterfaceBase::postMidiInput(std::uint32_t hostOffset, MidiMessage message)
{
    // At 96000 outside and 48000 inside, offset 101 becomes 50.5 and is cut to 50. The upper limit
    // keeps the cast within range.
    const double offset = std::min<double>(hostOffset * eventOffsetScale().value_or(1.0), INT32_MAX);
    events.post(static_cast<std::int32_t>(offset), Event::midi(message, midiPort));
}

void InterfaceBase::processBlock()
{
    const RealtimeFloatingPoint floatingPointMode;
    if (!converter) {
        instrument->process();
        finishEvents();
        return;
    }

    // A short block may hold no frame at the internal rate; its events then wait for the next.
    if (converter->convertInput(ownInputs, *instrument, ownOutputs.frameCount()) > 0) {
        instrument->process();
        finishEvents();
    }
    // Runs even when the instrument got no frame, because the host's block still has to be filled.
    converter->convertOutput(instrument->outputBlocks(), ownOutputs);
}

void InterfaceBase::applyQueuedParameterChanges()
{
    drainEvents();
    if (events.size() > 0) {
        const RealtimeFloatingPoint floatingPointMode;
        Event event;
        std::int32_t nextOffset = 0;
        while (nextEventAt(0, event, nextOffset)) {
            // Events of other kinds are read past and dropped by `finishEvents`, which also marks
            // their tickets finished.
            if (event.type == EventType::ParameterChange)
                instrument->setParameterFromHost(event.index, event.parameterValue());
        }
    }
    finishEvents();
}

bool InterfaceBase::getPropertySize(int kind, std::size_t& size, bool& writable) const
{
    if (kind != EmptyProperty && kind != ValueTextProperty)
        return false;
    size = kind == ValueTextProperty ? valueTextPropertySize : 0;
    writable = false;
    return true;
}

bool InterfaceBase::getProperty(int kind, void* record) const
{
    if (kind != ValueTextProperty)
        return kind == EmptyProperty;

    const auto& request = *static_cast<const ValueTextRequest*>(record);
    std::string text;
    if (request.capacity == 0 || request.text == nullptr || !instrument ||
        !instrument->parameterValueToText(request.slot, request.normalized, text))
        return false;
    // Pads the rest of the buffer with zeros; a capacity of 4 turns "6.000000" into "6.00" without
    // a terminator.
    std::strncpy(request.text, text.c_str(), request.capacity);
    return true;
}

} // namespace KV::AB

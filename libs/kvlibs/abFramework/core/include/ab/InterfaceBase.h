#pragma once

#include <ab/EventList.h>
#include <ab/IInstrument.h>
#include <ab/SyncedClock.h>

#include <mutex>

namespace KV::AB {

class RateConverter;

/// One plug-in instance, whatever the host: it owns the instrument, its events and its clock, and converts the sample
/// rate for an instrument that cannot run at the host's. A binding derives from it and supplies the way to the host.
///
/// It is made, activated and released on the main thread. What belongs to a block runs on the audio thread under the
/// processing mutex; the rest is for any thread unless it says otherwise.
class InterfaceBase {
public:
    /// The kinds of event that the instrument is given.
    enum EventMask : std::uint32_t {
        MidiInputEvents = 0x1,
        ParameterEvents = 0x2,
        TempoAndMeterEvents = 0x4,
        MidiClockEvents = 0x8,
        AllEvents = 0xFFFFFFFF,
    };

    /// For `parametersChanged`.
    static constexpr int allSlots = -1;
    static constexpr int namesChanged = 0x1;

    enum PropertyKind : int { EmptyProperty = 0, ValueTextProperty = 5 };

    /// The record of `ValueTextProperty`. A text that fills the buffer is not terminated.
    struct ValueTextRequest {
        std::int32_t slot = 0;
        float normalized = 0.0f;
        std::uint64_t capacity = 0;
        char* text = nullptr;
    };

    /// Names an event that was queued.
    using EventTicket = std::uint64_t;

    InterfaceBase(std::uint32_t inputChannelCount, std::uint32_t outputChannelCount);
    virtual ~InterfaceBase();
    InterfaceBase(const InterfaceBase&) = delete;
    InterfaceBase& operator=(const InterfaceBase&) = delete;

    void setInstrument(std::unique_ptr<IInstrument> newInstrument) { instrument = std::move(newInstrument); }
    IInstrument* getInstrument() const noexcept { return instrument.get(); }

    /// Initialises the instrument and prepares it for the host's rate; false when it cannot be initialised.
    virtual bool activate();
    virtual void releaseInstrument();

    /// Whether blocks can be processed: not during a change of rate, nor at a rate that the instrument cannot serve.
    virtual bool isActive() const noexcept { return active; }

    /// Waits for a running block, and allocates.
    void setSampleRate(std::uint32_t rate);
    std::uint32_t getHostSampleRate() const noexcept { return hostRate; }
    std::uint32_t getInternalSampleRate() const noexcept { return internalRate; }

    /// In frames at the host's rate. Under the processing mutex, or while the rate cannot change.
    std::uint32_t computeLatency() const;

    std::uint32_t getInputChannelCount() const noexcept { return inputChannels; }
    std::uint32_t getOutputChannelCount() const noexcept { return outputChannels; }
    const std::vector<PinProperties>& getInputPins() const noexcept { return inputPins; }
    const std::vector<PinProperties>& getOutputPins() const noexcept { return outputPins; }

    std::uint32_t getEventMask() const noexcept { return eventMask; }
    void setEventMask(std::uint32_t mask) noexcept { eventMask = mask; }

    /// Tells the instrument when the answer changes.
    void updateOffline(bool rendersOffline);
    bool isOffline() const noexcept { return offline; }

    /// The audio thread only ever tries it, and outputs silence when it is taken.
    std::recursive_mutex& getProcessingMutex() noexcept { return processingMutex; }

    /// Hands an event to the next block.
    EventTicket queueEvent(const Event& event);

    /// True until the instrument has been given that event, or it was flushed.
    bool isEventPending(EventTicket ticket) const noexcept { return ticket > lastFinishedTicket; }

    /// Drops the events that wait for the next block.
    void flushEvents() noexcept;

    /// For the instrument during a block: its events (see `EventList::nextEventAt`) and its musical time.
    bool nextEventAt(std::int32_t sampleOffset, Event& event, std::int32_t& nextOffset) noexcept
    {
        return events.nextEventAt(cursor, sampleOffset, event, nextOffset);
    }
    const SyncedClock& getClock() const noexcept { return clock; }

    /// How many frames the instrument gets for the host's next block.
    std::uint32_t toInternalFrames(std::uint32_t hostFrames) const noexcept;

    /// Audio thread, during a block.
    virtual void sendMidiOut(const Event& event) = 0;

    /// A gesture of the user's, and the values that the host is to record as automation. Not on the audio thread.
    virtual void beginParameterEdit(int slot) = 0;
    virtual void automateParameter(int slot, float normalized) = 0;
    virtual void endParameterEdit(int slot) = 0;

    /// Tells the host a value without having it recorded. Not on the audio thread.
    virtual void notifyParameterValue(int slot, float normalized) = 0;
    virtual int getParameterHighlight(int /*slot*/) const { return 0; }

    /// Reports every value to the host. Not on the audio thread.
    virtual void refreshParameterValues() = 0;

    /// A slot, or `allSlots`, holds another parameter now. On the audio thread this neither allocates nor waits.
    virtual void parametersChanged(int slot, int flags) = 0;
    virtual void latencyChanged() = 0;

    virtual bool sendHostMessage(int message, std::span<const std::byte> data)
    {
        return handleHostMessage(message, data);
    }

    virtual bool getPropertySize(int kind, std::size_t& size, bool& writable) const;
    virtual bool getProperty(int kind, void* record) const;

protected:
    virtual void setOffline(bool rendersOffline);
    virtual bool handleHostMessage(int /*message*/, std::span<const std::byte> /*data*/) { return false; }
    virtual void createInputBlocks(AudioBlockList& blocks);
    virtual void createOutputBlocks(AudioBlockList& blocks);
    virtual void getTransport(TransportInfo& transport) = 0;

    /// The steps of a block, in this order.
    void bindHostBuffers(float* const* inputs, float* const* outputs, std::uint32_t frames) noexcept;
    void advanceClock(const TransportInfo& transport, std::uint32_t frames);
    void postMidiInput(std::uint32_t hostOffset, MidiMessage message);
    void drainEvents() noexcept;
    void processBlock();

    /// In place of those steps while the host bypasses the instance, so that its parameters still follow the host.
    void applyQueuedParameterChanges();

private:
    static constexpr std::uint32_t initialRate = 44100;

    void updatePins();
    bool prepareForHostRate();
    AudioBlockList& hostInputs() noexcept { return converter ? ownInputs : instrument->inputBlocks(); }
    AudioBlockList& hostOutputs() noexcept { return converter ? ownOutputs : instrument->outputBlocks(); }
    std::optional<double> eventOffsetScale() const noexcept;
    void finishEvents() noexcept;
    void finishTicketsUpTo(EventTicket ticket) noexcept;

    const std::uint32_t inputChannels;
    const std::uint32_t outputChannels;
    std::atomic<std::uint32_t> eventMask = MidiInputEvents | ParameterEvents | TempoAndMeterEvents;
    const std::int32_t midiPort = -1;
    std::atomic<bool> offline = false;
    std::vector<PinProperties> inputPins;
    std::vector<PinProperties> outputPins;

    EventList events;
    EventList::Cursor cursor;
    std::atomic<EventTicket> lastQueuedTicket = 0;
    EventTicket lastDrainedTicket = 0;
    std::atomic<EventTicket> lastFinishedTicket = 0;
    SyncedClock clock;

    std::atomic<std::uint32_t> hostRate = initialRate;
    /// 0 when the instrument cannot serve the host's rate.
    std::atomic<std::uint32_t> internalRate = initialRate;
    /// Null while the instrument runs at the host's rate, and is bound to the host's buffers itself.
    std::unique_ptr<RateConverter> converter;
    AudioBlockList ownInputs;
    AudioBlockList ownOutputs;

    std::recursive_mutex processingMutex;
    std::atomic<bool> active = false;
    bool activated = false;
    std::unique_ptr<IInstrument> instrument;
};

} // namespace KV::AB

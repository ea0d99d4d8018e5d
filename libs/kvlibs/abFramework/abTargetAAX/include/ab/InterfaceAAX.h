#pragma once

#include <ab/BypassDelay.h>
#include <ab/InterfaceBase.h>
#include <ab/aax/PlugInTypeInfo.h>

#include <aax/AAX_IMIDINode.h>

namespace KV::AAX {
class Parameter;
class Parameters;
} // namespace KV::AAX

namespace KV::AB {

/// `None` for a format without a layout.
ChannelLayout stemFormatToChannelLayout(AAX_StemFormat format) noexcept;

/// A plug-in instance in an AAX host. Until it is attached to its parameters object it tells the host nothing.
/// Threads as for its base.
class InterfaceAAX : public InterfaceBase {
public:
    /// What the host hands over for one block.
    struct HostBlock {
        float* const* inputs = nullptr;
        float* const* outputs = nullptr;
        std::uint32_t frames = 0;
        float sampleRate = 0.0f;
        bool bypassed = false;
        AAX_IMIDINode* midiInput = nullptr;
        AAX_IMIDINode* midiOutput = nullptr;
    };

    explicit InterfaceAAX(const AAX::PlugInTypeInfo& type);

    const AAX::PlugInTypeInfo& getPlugInType() const noexcept { return plugInType; }

    /// Also reports a latency change that had nowhere to go. Main thread, before the first block.
    void attach(AAX::Parameters& owner);

    /// Follows the host's rate, of which only the whole part counts. Waits and allocates only when that has changed.
    /// Bypassed, the instance stays as late as the latency that it reports at that rate.
    void followSampleRate(float rate);

    /// Audio thread. Outputs silence rather than wait or fail.
    void render(const HostBlock& block) noexcept;

    static void fillTransportInfo(const AAX_ITransport& host, TransportInfo& transport) noexcept;

    void sendMidiOut(const Event& event) override;
    void beginParameterEdit(int slot) override;
    void automateParameter(int slot, float normalized) override;
    void endParameterEdit(int slot) override;
    void notifyParameterValue(int slot, float normalized) override;
    int getParameterHighlight(int slot) const override;
    void refreshParameterValues() override;
    void parametersChanged(int slot, int flags) override;
    void latencyChanged() override;

    /// Whether the host's view of the slots waits for a refresh that could not be made on the spot.
    bool areSlotsStale() const noexcept { return slotsStale; }
    void markSlotsStale() noexcept { slotsStale = true; }
    bool takeSlotsStale() noexcept { return slotsStale.exchange(false); }

    /// The last program that the host chose through the MIDI input, by bank select and program change, since the last
    /// call; -1 when there is none. Loading one reads a file, so it waits for the host's main thread.
    int takeProgramChange() noexcept { return programChange.exchange(noProgram); }

protected:
    void createInputBlocks(AudioBlockList& blocks) override;
    void createOutputBlocks(AudioBlockList& blocks) override;
    void getTransport(TransportInfo& transport) override;

private:
    bool tryRender(const HostBlock& block);
    void followLatency();
    void passThrough(const HostBlock& block);
    void processAAXBlock(const HostBlock& block);
    void takeMidiInput(const AAX_IMIDINode& node);
    void followProgramChoice(std::uint8_t status, std::uint8_t first, std::uint8_t second) noexcept;
    AAX::Parameter* parameterIn(int slot) const;

    const AAX::PlugInTypeInfo plugInType;
    AAX::Parameters* parameters = nullptr;
    AAX_IMIDINode* midiOutput = nullptr;
    bool latencyPending = false;
    BypassDelay bypassDelay;
    std::atomic<bool> slotsStale = false;

    static constexpr int noProgram = -1;
    /// The bank's two bytes, most significant first, as bank select sets them.
    std::array<std::uint8_t, 2> bank{};
    std::atomic<int> programChange = noProgram;
};

} // namespace KV::AB

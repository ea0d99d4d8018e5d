#pragma once

#include <host/Journal.h>
#include <host/MessageLoop.h>
#include <host/ProcessContext.h>
#include <host/Transport.h>

#include <aax/AAX_IEffectParameters.h>

namespace host {

struct InstanceOptions {
    AAX_StemFormat input = AAX_StemFormat::Stereo;
    AAX_StemFormat output = AAX_StemFormat::Stereo;
    float sampleRate = 48000.0f;
};

/// The body of a state chunk.
using State = std::vector<std::byte>;

/// One insert of an effect, and the host's services for it. It is made and destroyed on the main thread, while no
/// block runs. `process` belongs to the audio thread and `idle` to the main thread; the rest is for any other thread.
class Instance final : private AAX_IController, private AAX_IAutomationDelegate {
public:
    /// Throws `Error` when the effect has no such type or cannot be initialised.
    explicit Instance(const Effect& effect, const InstanceOptions& options = {});

    const Effect& effect() const noexcept { return origin; }
    const PlugInType& type() const noexcept { return plugInType; }
    AAX_IEffectParameters& plugIn() const noexcept { return *effectParameters; }
    AAX_InstanceServices services() noexcept { return {this, this, &songTransport}; }
    Transport& transport() noexcept { return songTransport; }
    Journal& journal() noexcept { return reports; }

    /// The input is emptied after each block, and the output before it.
    MidiNode& midiIn() noexcept { return context.midiIn; }
    MidiNode& midiOut() noexcept { return context.midiOut; }

    /// The plug-in meets a new rate in its next block.
    void setSampleRate(float newRate) noexcept { rate = newRate; }
    float sampleRate() const noexcept { return rate; }
    std::int32_t latency() const noexcept { return signalLatency; }

    /// Renders one block and moves the transport on. The tables have the type's channels; they may be the same.
    void process(float* const* inputs, float* const* outputs, std::int32_t frames) noexcept;

    /// Lets the plug-in catch up with what its audio thread has done. A running message loop calls it too.
    void idle() { effectParameters->TimerWakeup(); }

    std::vector<AAX_IParameter*> parameters() const;

    /// By id, or else the first with this name, blanks around it aside. Null when there is none.
    AAX_IParameter* findParameter(std::string_view idOrName) const;

    /// Throws `Error` when there is none.
    AAX_IParameter& parameter(std::string_view idOrName) const;

    /// As automation does: the value takes effect in the next block.
    void setParameter(std::string_view idOrName, double normalized);
    void setBypass(bool bypassed) { setParameter(AAX_MasterBypassId, bypassed ? 1.0 : 0.0); }
    void setOffline(bool offline);

    /// Throws `Error` when the plug-in cannot write it.
    State saveState();
    AAX_Result loadState(State state);

private:
    AAX_Result GetInputStemFormat(AAX_StemFormat& format) const override;
    AAX_Result GetOutputStemFormat(AAX_StemFormat& format) const override;
    float GetSampleRate() const override { return rate; }
    void SetSignalLatency(std::int32_t samples) override;
    AAX_Result PostPacket(AAX_FieldIndex port, std::span<const std::byte> packet) override;

    // Everything is looked up in the plug-in's own list.
    void RegisterParameter(std::string_view /*id*/) override {}
    void UnregisterParameter(std::string_view /*id*/) override {}
    void PostTouchRequest(std::string_view id) override { reports.add(Report::Kind::Touch, id); }
    void PostReleaseRequest(std::string_view id) override { reports.add(Report::Kind::Release, id); }
    void PostSetValueRequest(std::string_view id, double normalized) override;
    void PostCurrentValue(std::string_view id, double normalized) override;
    void ParameterNameChanged(std::string_view id) override { reports.add(Report::Kind::NameChanged, id); }

    void update(std::string_view id, double normalized);
    AAX_Chunk chunkAround(State& body) const;

    const Effect& origin;
    const PlugInType plugInType;
    std::atomic<float> rate;
    std::atomic<std::int32_t> signalLatency = 0;
    Transport songTransport;
    Journal reports;
    ProcessContext context;
    std::unique_ptr<AAX_IEffectParameters> effectParameters;
    Timer idleTimer;
};

} // namespace host

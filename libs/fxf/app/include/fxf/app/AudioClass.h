#pragma once

#include <fxf/app/ComponentHost.h>
#include <fxf/app/Product.h>

#include <dsp/core/TimeInfoBroadcaster.h>
#include <fxf/component/Component.h>
#include <fxf/presets/PresetHandler.h>
#include <uia/EventTarget.h>

#include <array>

namespace KV::FXF::ROBOT {
class FXFRobot;
void deleteFXFRobot(FXFRobot* robot) noexcept;
} // namespace KV::FXF::ROBOT

namespace KV::FXF::APP {

/// An effect's instrument: it owns the component and its presets, and feeds the host's blocks to the component in
/// pieces that end at every event and at every control period. Threads as for `AB::IInstrument`.
class AudioClass final : public AB::IInstrument, public UIA::EventTarget {
public:
    /// The frames from one control update to the next, whatever the size of the host's blocks.
    static constexpr std::uint32_t controlPeriod = 128;

    /// The product must outlive the instrument, and the preset database must be running.
    AudioClass(AB::InterfaceBase& hostInterface, const Product& product);
    ~AudioClass() override;

    const Product& getProduct() const noexcept { return product; }
    COMP::Component& getComponent() const noexcept { return *component; }
    PresetHandler& getPresetHandler() noexcept { return presetHandler; }

    bool initialize() override;
    void uninitialize() { detachHost(); }
    void detachHost() override;
    void process() override;
    void onActivated() override {}

    /// The first call also loads the first factory preset, if that can be read.
    void setSampleRate(std::uint32_t rate) override;

    /// These wait for a running block, and do not fade.
    void suspend() override { stopProcessing(); }
    void startProcessing() override;
    void stopProcessing() override;
    std::uint32_t getLatency() const override { return component->getLatency(); }

    int getCurrentProgram() const override;

    /// A preset that cannot be read leaves the values as they are.
    void setCurrentProgram(int index) override;

    /// -1 stands for the current program.
    void getProgramName(int index, std::string& name) const override;

    void getParameterName(std::uint32_t slot, std::size_t maxLength, std::string& name) const override;
    void getParameterInfo(std::uint32_t slot, AB::ParameterInfo& info) const override;
    float getParameterValue(std::uint32_t slot) const override;
    void setParameterFromHost(std::uint32_t slot, float normalized) override;
    bool parameterValueToText(std::uint32_t slot, float normalized, std::string& text) const override;

    bool getChunk(GP::MemoryStream& stream) override;
    bool setChunk(GP::MemoryStream& stream) override;
    std::optional<std::string> getStateFingerprint() override;

    /// The component's values as MessagePack, for hosts that keep presets themselves. False unless the product's
    /// presets are KXS files.
    bool writeComponentState(GP::MemoryStream& stream);
    bool readComponentState(GP::MemoryStream& stream);

    /// Its timer lets the test automation server work.
    bool onEvent(int type, void* data) override;

private:
    /// Left and right, then the side chain's. A null channel is silence, or is not written.
    struct HostChannels {
        std::array<const float*, 4> inputs{};
        std::array<float*, 2> outputs{};
    };

    struct alignas(AB::AudioBlock::bufferAlignment) ChannelBuffer : std::array<float, controlPeriod> {};

    COMP::IComponentAudio& audio() const noexcept { return *component->getAudio(); }
    DB::PresetManager& presets() const noexcept { return *presetHandler.getPresetManager(); }
    COMP::ParameterBase* parameterIn(std::uint32_t slot) const { return audio().getParameterByHostIndex(slot); }

    void createRobot();
    HostChannels takeHostChannels();
    std::uint32_t applyEventsAt(std::uint32_t position, std::uint32_t blockFrames);
    void processPiece(const HostChannels& channels, std::uint32_t position, std::uint32_t frames);

    const Product& product;
    ComponentHost componentHost;
    std::unique_ptr<COMP::Component> component;
    PresetHandler presetHandler;
    std::vector<ChannelBuffer> buffers;
    DSP::TimeInfoBroadcaster broadcaster;
    /// Null unless test automation is switched on and this instance got its port.
    std::unique_ptr<ROBOT::FXFRobot, decltype(&ROBOT::deleteFXFRobot)> robot{nullptr, &ROBOT::deleteFXFRobot};
    UIA::EventTimer* robotTimer = nullptr;
    /// How far the current control period has come.
    std::uint32_t controlPosition = 0;
    std::uint32_t reportedSampleRate = 0;
    std::uint32_t reportedBlockSize = 0;
    bool firstPresetLoaded = false;
};

} // namespace KV::FXF::APP

#pragma once

#include <fxf/component/ComponentAudio.h>
#include <product/FXFDelayZR.h>
#include <product/FXFDelayZRDsp.h>
#include <product/Modes.h>

namespace KV::FXFDELAYZR::COMP {

struct ParameterRow;

/// The delay's audio part: 139 parameters, of which the host sees the 56 that the current modes use, each always on the
/// same slot. Threads: see IComponentAudio.
class FXFDelayZRAU final : public FXF::COMP::ComponentAudio<DSP::FXFDelayZR, FXFDelayZR::hostSlotCount> {
public:
    using ComponentAudio::ComponentAudio;

    void process(unsigned frames, float* const* channels) override;
    void processControl() override;
    void onParameterChanged(FXF::COMP::ParameterBase& parameter) override;
    /// The engine's: from 88.2 kHz on it runs inside at a whole fraction of the rate, and its resamplers delay the
    /// whole output.
    unsigned getLatency() const override { return getEffect().getCore().getLatency(); }

private:
    void createParameters() override;
    void applyDefaultValues() override;
    void mapHostParameters() override;
    void describeParameter(const FXF::COMP::ParameterBase& parameter, AB::ParameterInfo& info) const override;
    bool isValueLocked(std::string_view id, FXF::ChunkType type) const override;
    bool dependsOnLaterValues(const FXF::COMP::ParameterBase& parameter) const override;

    void createParameter(const ParameterRow& row);
    template <typename Mode>
    void followMode(std::atomic<Mode>& mode, const FXF::COMP::ParameterBase& parameter, unsigned count);
    void followPingPong(const FXF::COMP::ParameterBase& parameter);

    std::atomic<LineMode> singleDualMode = LineMode::Single;
    std::atomic<DelayMode> delayMode = DelayMode::Modern;
    std::atomic<ModulationMode> modulationMode = ModulationMode::NoFx;
    std::atomic<bool> pingPongOn = false;
};

} // namespace KV::FXFDELAYZR::COMP

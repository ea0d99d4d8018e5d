#pragma once

#include <dsp/effects/StereoCore.h>
#include <dsp/primitives/LFOHelper.h>
#include <dsp/primitives/ParameterRamp.h>
#include <dsp/primitives/StateVariableFilter.h>

#include <optional>

namespace KV::DSP {

/// A resonant filter whose cutoff a triangle sweeps. While it runs, a new response is crossfaded over 40 ms. Audio
/// thread, or any thread while no audio runs.
class ModulatedFilter final : public StereoCore<ModulatedFilter> {
public:
    enum Parameter : unsigned {
        Cutoff, ///< Ten octaves up from 19.4 Hz.
        Resonance,
        Type, ///< The Response, in sixths of the range.
        Rate,
        Depth,
        Sync,
        StereoPhase, ///< Half a cycle at 1.
        Lamp,        ///< Read-only.
    };
    enum class Response { LowPass, HighPass, BandPass, Peak, Notch, InvertedPeak };

    bool initialize() override;
    bool prepare(float sampleRate, int maxBlockSize) override;
    void reset() override { filter.clear(); }
    void processControl() override;
    void setParameter(unsigned index, float value) override;
    float getParameter(unsigned index) const override;

    bool wantsTempo() const override { return true; }
    void setTempo(double beatsPerMinute) override;
    /// Follows the song position if it is told, though it does not ask for it.
    void setPosition(double quarterNotes, bool playing) override;
    void adoptRate(const SyncHelper::Setting& setting);

    Stereo tick(Stereo input) noexcept;

private:
    void requestResponse(Response wanted) noexcept;
    void finishCrossfade() noexcept;
    Stereo outputOf(Response kind, Stereo input, StereoFilter::Output output) const noexcept;
    void updateSweep() noexcept;

    StereoFilter filter;
    std::array<LFOHelper, 2> lfos;
    /// The share of the response that is fading out.
    ParameterRamp<1> oldShare;
    std::array<float, Lamp> values{};
    float inverseNyquist = 0.0f;
    /// 440 Hz as a fraction of the Nyquist frequency. These three are kept in every lane, ready for the sweep.
    Stereo concertPitch{};
    /// In MIDI notes: the centre of the sweep, and its swing either way.
    Stereo centreNote = broadcast(15.0f);
    Stereo sweepNotes{};
    float triangleLeft = 0.0f;
    Response response = Response::LowPass;
    Response nextResponse = Response::LowPass;
    std::optional<Response> queuedResponse;
};

} // namespace KV::DSP

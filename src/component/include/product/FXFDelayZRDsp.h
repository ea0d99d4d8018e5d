#pragma once

#include <dsp/core/IDSPCoreToEffectBaseAdapter.h>
#include <dsp/engine/FXFDelay.h>

#include <atomic>

namespace KV::FXFDELAYZR::DSP {

/// The delay engine as the product's effect. It adds what the engine leaves to its owner: the links between the
/// patterns of A and B and between the two pitch shifts, and the mono meters. The operations declared here may be
/// called from any thread.
class FXFDelayZR final : public KV::DSP::IDSPCoreToEffectBaseAdapter<KV::DSP::FXFDelay> {
public:
    void setParameter(unsigned index, float value) { getCore().setParameter(index, value); }
    float getParameter(unsigned index) const { return getCore().getParameter(index); }

    /// Switches between one delay line and two.
    void setTimeMode(float value);
    float getTimeMode() const;
    void setStyle(float value);
    float getStyle() const;
    void setModulationMode(float value);
    float getModulationMode() const;
    void setFilterMode(float value);
    float getFilterMode() const;

    void setShuffleDualA(float value);
    float getShuffleDualA() const;
    void setShuffleDualB(float value);
    float getShuffleDualB() const;
    void setFeelDualA(float value);
    float getFeelDualA() const;
    void setFeelDualB(float value);
    float getFeelDualB() const;
    void setAccentDualA(float value);
    float getAccentDualA() const;
    void setAccentDualB(float value);
    float getAccentDualB() const;

    /// Two switches for one link. They differ in whose pattern both lines get when it closes: A's, or B's.
    void setDualABPatternLink(bool linked);
    bool getDualABPatternLink() const { return dualPatternLink; }
    void setDualBAPatternLink(bool linked);
    bool getDualBAPatternLink() const { return dualPatternLink; }

    void setPitchShifterShiftLeft(float value);
    float getPitchShifterShiftLeft() const;
    void setPitchShifterShiftRight(float value);
    float getPitchShifterShiftRight() const;
    /// Closing the link gives the right side the left side's shift.
    void setPitchShifterShiftLink(bool linked);

    /// The mix lock acts on the loading of presets, and the placeholders on nothing.
    void setMixLock(bool) {}
    void setDummy(bool) {}

    /// The louder channel, with -60 to +6 dB mapped onto 0 to 1; 0 while the effect is stopped.
    float getInputMeterMono() const;
    float getOutputMeterMono() const;

private:
    using Index = KV::DSP::Index;

    void setLinked(Index own, Index partner, bool linked, float value);
    void copy(Index from, Index to);
    float monoMeter(Index left, Index right) const;

    /// The engine is sent a scaled value, from which this one cannot be recovered exactly.
    std::atomic<float> filterMode = 0.0f;
    std::atomic<bool> dualPatternLink = false;
    std::atomic<bool> pitchShiftLink = false;
};

} // namespace KV::FXFDELAYZR::DSP

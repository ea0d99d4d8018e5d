#pragma once

#include <dsp/primitives/SyncHelper.h>

#include <cmath>

namespace KV::DSP {

/// A SyncHelper with the oscillator's phase, which runs from -1 up to 1 and, while synced, follows the song position.
/// Its owner's thread.
class LFOHelper final : public SyncHelper {
public:
    using SyncHelper::SyncHelper;

    /// A new rate keeps the oscillator's rate in hertz, and moves a synced control to the middle of its note's slot, or
    /// to the end for the first and the last note.
    void setSampleRate(double newSampleRate);
    void setPhaseOffset(double offset) noexcept { phaseOffset = offset; }
    /// On: the phase glides to the song position instead of jumping there.
    void setSmoothResync(bool smooth) noexcept { smoothResync = smooth; }

    void setPosition(double quarterNotes, bool playing) override;

    /// Steps one sample on.
    float advance() noexcept
    {
        if (correctionSteps > 0)
            stepCorrection();
        phase += phaseIncrement;
        if (phase >= 1.0)
            phase -= 2.0 * std::floor((phase + 1.0) / 2.0);
        return value();
    }

    /// The phase with its offset.
    float value() const noexcept
    {
        const double shifted = phase + phaseOffset;
        return static_cast<float>(shifted > 1.0 ? shifted - 2.0 : shifted);
    }

private:
    void onRateChanged() override;
    void stepCorrection() noexcept;

    double sampleRate = 1.0;
    double phase = 0.0;
    double phaseIncrement = 0.0;
    double phaseOffset = 0.0;
    double correctionRemaining = 0.0;
    int correctionSteps = 0;
    bool smoothResync = false;
    bool wasSynced = false;
};

} // namespace KV::DSP

#pragma once

#include <dsp/primitives/Float4.h>
#include <dsp/primitives/LevelTable.h>
#include <dsp/primitives/OnePoleSmoother.h>

#include <algorithm>

namespace KV::DSP {

/// Pulls the wet signal down while the input is above the threshold. The controls run from 0 to 1. Audio thread only.
class Ducker {
public:
    explicit Ducker(double rate) noexcept : sampleRate(rate)
    {
        phases[Open].coefficient = coefficientFor95Percent(0.003, sampleRate);
    }

    void setSensitivity(float value) noexcept { threshold = std::max(1.0f - value, 0.001f); }
    void setAmount(float value) noexcept { phases[Open].targetDb = -60.0 * value; }
    void setRelease(float value) noexcept
    {
        phases[Closed].coefficient = coefficientFor95Percent(0.2 + 7.3 * value, sampleRate);
    }
    void clear() noexcept { envelopeDb = 0.0; }

    float nextGain(float input) noexcept
    {
        follow(input);
        // A table, since a branch on the signal would often be mispredicted.
        const Phase& phase = phases[open];
        // At rest without ducking the envelope stays at 0 dB, where the table gives exactly 1.
        if (envelopeDb == 0.0 && phase.targetDb == 0.0)
            return 1.0f;
        envelopeDb = approach(envelopeDb, phase.targetDb, phase.coefficient);
        return gain();
    }

    /// Without ducking and at 0 dB the gain stays exactly 1, whatever the input.
    bool isResting() const noexcept
    {
        return envelopeDb == 0.0 && phases[Open].targetDb == 0.0 && phases[Closed].targetDb == 0.0;
    }
    /// All that `nextGain` does while the ducker rests: it notes whether the input is above the threshold.
    void follow(float input) noexcept { open = std::abs(input) >= threshold; }

    float gain() const noexcept { return levelTable.atDecibels(static_cast<float>(envelopeDb)); }
    bool isOpen() const noexcept { return open; }

private:
    enum { Closed, Open };
    struct Phase {
        double targetDb = 0.0;
        double coefficient = 0.0;
    };

    std::array<Phase, 2> phases;
    double sampleRate;
    double envelopeDb = 0.0;
    float threshold = 0.0f;
    bool open = false;
};

} // namespace KV::DSP

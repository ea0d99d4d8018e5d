#pragma once

#include <dsp/primitives/ShelvingFilter.h>

#include <algorithm>

namespace KV::DSP {

/// Jumps toward 1 when the treble of a signal rises suddenly, and decays from there. Its owner's thread.
class TransientDetector {
public:
    void prepare(float sampleRate) noexcept
    {
        trebleBoost.setHighShelf(677.7, 20.0f, 1.0f, sampleRate);
        bassCut.setLowShelf(1056.94, -20.0f, 1.0f, sampleRate);
    }

    /// The times in which the peak envelope and the result fall by 60 dB.
    void setRelease(float envelopeSeconds, float transientSeconds, float sampleRate) noexcept
    {
        const auto decay = [&](float seconds) {
            return seconds > 0.0f ? std::pow(0.001f, 1.0f / (seconds * sampleRate)) : 0.0f;
        };
        envelopeDecay = decay(envelopeSeconds);
        transientDecay = decay(transientSeconds);
    }

    float process(Stereo input) noexcept
    {
        const float level = std::abs(bassCut.process(trebleBoost.process(midOf(magnitude(input))[Left])));
        const float rise = atLeast(broadcast(level - envelope), 0.0f)[0] * 20.0f; // Without a branch on the signal.
        envelope = std::max(level, envelope * envelopeDecay);
        return transient = clamped(broadcast(rise * rise), broadcast(transient * transientDecay), everyLane(1.0f))[0];
    }

    void clearFilters() noexcept
    {
        trebleBoost.clear();
        bassCut.clear();
    }

private:
    ShelvingFilter<float> trebleBoost;
    ShelvingFilter<float> bassCut;
    float envelope = 0.0f;
    float transient = 0.0f;
    float envelopeDecay = 0.0f;
    float transientDecay = 0.0f;
};

} // namespace KV::DSP

#pragma once

#include <dsp/primitives/Float4.h>
#include <dsp/primitives/LevelTable.h>

#include <cmath>
#include <numbers>

namespace KV::DSP {

/// The detector of both halves of the compander: each channel's level, smoothed in decibels. Its owner's thread.
class LevelFollower {
public:
    void setCutoff(double hertz, double sampleRate) noexcept
    {
        coefficient = static_cast<float>(std::exp(-2.0 * std::numbers::pi * hertz / sampleRate));
    }

    void follow(Stereo input) noexcept
    {
        constexpr float floor = 0.0001f;
        envelopeDb = approach(envelopeDb, toDecibels(magnitude(input) + floor), coefficient);
    }

    Stereo level() const noexcept { return gainsAt(envelopeDb); }
    Stereo inverseLevel() const noexcept { return gainsAt(-envelopeDb); }

    void clear() noexcept { envelopeDb = Stereo{}; }

private:
    static Stereo gainsAt(Stereo decibels) noexcept
    {
        return stereo(levelTable.atDecibels(decibels[Left]), levelTable.atDecibels(decibels[Right]));
    }

    Stereo envelopeDb{};
    float coefficient = 0.0f;
};

} // namespace KV::DSP

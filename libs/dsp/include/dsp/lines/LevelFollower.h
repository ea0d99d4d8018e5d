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
        coefficient = broadcast(static_cast<float>(std::exp(-2.0 * std::numbers::pi * hertz / sampleRate)));
    }

    void follow(Stereo input) noexcept { envelopeDb = approach(envelopeDb, decibelsOf(input), coefficient); }
    /// `follow` of two followers, with their frames side by side (see `sideBySide`).
    static void followSideBySide(LevelFollower& first, LevelFollower& second, Float4 inputs) noexcept
    {
        const Float4 envelopes = approach(sideBySide(first.envelopeDb, second.envelopeDb), decibelsOf(inputs),
                                          sideBySide(first.coefficient, second.coefficient));
        first.envelopeDb = firstFrameOf(envelopes);
        second.envelopeDb = secondFrameOf(envelopes);
    }

    Stereo level() const noexcept { return levelTable.frameAtDecibels(envelopeDb); }
    Stereo inverseLevel() const noexcept { return levelTable.frameAtDecibels(-envelopeDb); }
    /// `level` and `inverseLevel` of two followers, side by side.
    static Float4 levelsSideBySide(const LevelFollower& first, const LevelFollower& second) noexcept
    {
        return levelTable.atDecibels(sideBySide(first.envelopeDb, second.envelopeDb));
    }
    static Float4 inverseLevelsSideBySide(const LevelFollower& first, const LevelFollower& second) noexcept
    {
        return levelTable.atDecibels(-sideBySide(first.envelopeDb, second.envelopeDb));
    }

    void clear() noexcept { envelopeDb = Stereo{}; }

private:
    static Float4 decibelsOf(Float4 input) noexcept
    {
        constexpr float floor = 0.0001f;
        return toDecibels(magnitude(input) + everyLane(floor));
    }

    Stereo envelopeDb{};
    /// In every lane, as a pair of followers joins it with one load.
    Stereo coefficient{};
};

} // namespace KV::DSP

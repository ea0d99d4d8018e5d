#pragma once

#include <dsp/lines/LevelFollower.h>
#include <dsp/primitives/StateVariableFilter.h>

namespace KV::DSP {

/// The way out of a bucket-brigade chip: a wide band-pass, and the 1:2 expander that undoes the BucketCompressor. Its
/// owner's thread.
class BucketExpander {
public:
    void setQuality(int quality, double sampleRate) noexcept
    {
        struct Band {
            float centre, octaves;
        };
        constexpr Band bands[] = {{150.0f, 7.0f}, {150.0f, 5.2f}, {140.0f, 4.0f}, {150.0f, 8.0f}};
        band.setCutoff(bands[quality].centre, 1.0f, sampleRate);
        band.setBandwidth(bands[quality].octaves);
        level.setCutoff(25.0, sampleRate);
    }

    void clear() noexcept
    {
        band.clear();
        level.clear();
    }

    Stereo process(Stereo input) noexcept
    {
        level.follow(input);
        return band.bandPass(input) * level.level();
    }
    /// `process` of two expanders, with their frames side by side (see `sideBySide`). Each lane computes what its own
    /// expander would alone, and the two chains of dependent steps overlap.
    static Float4 processSideBySide(BucketExpander& first, BucketExpander& second, Float4 inputs) noexcept
    {
        LevelFollower::followSideBySide(first.level, second.level, inputs);
        return StereoFilter::bandPassSideBySide(first.band, second.band, inputs) *
               LevelFollower::levelsSideBySide(first.level, second.level);
    }
    /// `processSideBySide` of two pairs, each step for both pairs before the next, in one stream of instructions, so
    /// that the two pairs' chains of dependent steps overlap.
    [[gnu::always_inline]] static std::array<Float4, 2> processTwoPairsSideBySide(BucketExpander& a, BucketExpander& b,
                                                                                  Float4 inputs, BucketExpander& c,
                                                                                  BucketExpander& d,
                                                                                  Float4 otherInputs) noexcept
    {
        LevelFollower::followSideBySide(a.level, b.level, inputs);
        LevelFollower::followSideBySide(c.level, d.level, otherInputs);
        const Float4 band = StereoFilter::bandPassSideBySide(a.band, b.band, inputs);
        const Float4 otherBand = StereoFilter::bandPassSideBySide(c.band, d.band, otherInputs);
        return {band * LevelFollower::levelsSideBySide(a.level, b.level),
                otherBand * LevelFollower::levelsSideBySide(c.level, d.level)};
    }

private:
    StereoFilter band;
    LevelFollower level;
};

} // namespace KV::DSP

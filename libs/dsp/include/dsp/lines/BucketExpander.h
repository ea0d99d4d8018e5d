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
        return processPairsSideBySide<1>({&first, &second}, {inputs})[0];
    }
    /// `processSideBySide` of several pairs, each step for every pair before the next, in one stream of instructions,
    /// so that the pairs' chains of dependent steps overlap.
    template <std::size_t Pairs>
    [[gnu::always_inline]] static std::array<Float4, Pairs>
    processPairsSideBySide(const std::array<BucketExpander*, 2 * Pairs>& expanders,
                           const std::array<Float4, Pairs>& inputs) noexcept
    {
        const auto first = [&](std::size_t pair) -> BucketExpander& { return *expanders[2 * pair]; };
        const auto second = [&](std::size_t pair) -> BucketExpander& { return *expanders[2 * pair + 1]; };
        std::array<Float4, Pairs> outputs;
#pragma GCC unroll 4
        for (std::size_t pair = 0; pair < Pairs; ++pair)
            LevelFollower::followSideBySide(first(pair).level, second(pair).level, inputs[pair]);
#pragma GCC unroll 4
        for (std::size_t pair = 0; pair < Pairs; ++pair)
            outputs[pair] = StereoFilter::bandPassSideBySide(first(pair).band, second(pair).band, inputs[pair]);
#pragma GCC unroll 4
        for (std::size_t pair = 0; pair < Pairs; ++pair)
            outputs[pair] *= LevelFollower::levelsSideBySide(first(pair).level, second(pair).level);
        return outputs;
    }

private:
    StereoFilter band;
    LevelFollower level;
};

} // namespace KV::DSP

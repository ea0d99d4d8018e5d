#pragma once

#include <dsp/lines/LevelFollower.h>
#include <dsp/primitives/SineSeriesClipper.h>
#include <dsp/primitives/StateVariableFilter.h>
#include <dsp/primitives/StereoNoise.h>

namespace KV::DSP {

/// The way into a bucket-brigade chip: a 2:1 compressor, clock noise, the chip's distortion and two low-passes. Its
/// owner's thread.
class BucketCompressor {
public:
    /// Quality 0 is the cleanest of four.
    void setQuality(int quality, double sampleRate) noexcept;
    void clear() noexcept;

    Stereo process(Stereo input) noexcept;
    /// `process` of two compressors, with their frames side by side (see `sideBySide`). Each lane computes what its own
    /// compressor would alone, for about the price of one.
    static Float4 processSideBySide(BucketCompressor& first, BucketCompressor& second, Float4 inputs) noexcept;
    /// `processSideBySide` of two pairs, the steps of both interleaved, so that their chains of dependent steps
    /// overlap.
    static std::array<Float4, 2> processTwoPairsSideBySide(BucketCompressor& a, BucketCompressor& b, Float4 inputs,
                                                           BucketCompressor& c, BucketCompressor& d,
                                                           Float4 otherInputs) noexcept;

private:
    /// `processSideBySide` of each pair, the compressors of a pair next to each other.
    template <std::size_t Pairs>
    static std::array<Float4, Pairs> processPairsSideBySide(const std::array<BucketCompressor*, 2 * Pairs>& compressors,
                                                            const std::array<Float4, Pairs>& inputs) noexcept;
    static Float4 squareOf(Float4 value, Float4 previous) noexcept;

    LevelFollower level;
    StereoNoise noise;
    SineSeriesClipper clipper;
    StereoFilter lowPass1;
    StereoFilter lowPass2;
    Stereo previousValue{};
    // In every lane, so that each frame finds them ready.
    Stereo inputScale{};
    Stereo outputGain{};
    Stereo bias{};
    Stereo noiseLevel{};
};

} // namespace KV::DSP

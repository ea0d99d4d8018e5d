#include <dsp/lines/BucketCompressor.h>

namespace KV::DSP {
namespace {

struct Chip {
    float cutoff1, resonance1, cutoff2, resonance2;
    float inputScale, outputGain, bias, noiseLevel;
};

constexpr Chip chips[] = {
    {9000.0f, 0.75f, 8500.0f, 0.35f, 0.5f, 2.0f, 0.04f, 0.005f},
    {4000.0f, 0.75f, 3500.0f, 0.4f, 0.5f, 2.0f, 0.08f, 0.015f},
    {2700.0f, 0.85f, 2500.0f, 0.35f, 0.5f, 2.0f, 0.15f, 0.035f},
    {8000.0f, 0.75f, 7000.0f, 0.35f, 0.6f, 1.6f, 0.2f, 0.01f},
};

} // namespace

void BucketCompressor::setQuality(int quality, double sampleRate) noexcept
{
    const Chip& chip = chips[quality];
    level.setCutoff(37.5, sampleRate);
    lowPass1.setCutoff(chip.cutoff1, 1.0f, sampleRate);
    lowPass1.setResonance(chip.resonance1);
    lowPass2.setCutoff(chip.cutoff2, 1.0f, sampleRate);
    lowPass2.setResonance(chip.resonance2);
    inputScale = broadcast(chip.inputScale);
    outputGain = broadcast(chip.outputGain);
    bias = broadcast(chip.bias);
    noiseLevel = broadcast(chip.noiseLevel);
}

void BucketCompressor::clear() noexcept
{
    level.clear();
    clipper.clear();
    lowPass1.clear();
    lowPass2.clear();
    previousValue = Stereo{};
}

/// On a rise, the mean of the square since the last sample, which aliases less.
inline Float4 BucketCompressor::squareOf(Float4 value, Float4 previous) noexcept
{
    const Float4 square = value * value;
    return value - previous > everyLane(0.0001f) ? (square + (value + previous) * previous) * everyLane(1.0f / 3.0f)
                                                 : square;
}

Stereo BucketCompressor::process(Stereo input) noexcept
{
    // The gain follows the level of its own output, which settles at the square root of the input's.
    const Stereo compressed = level.inverseLevel() * input;
    level.follow(compressed);
    const Stereo clipped = clipper.process((noise.next() * noiseLevel + compressed) * inputScale) * outputGain;
    const Stereo square = squareOf(clipped, previousValue);
    previousValue = clipped;
    return lowPass2.lowPass(lowPass1.lowPass(clipped - square * bias));
}

Float4 BucketCompressor::processSideBySide(BucketCompressor& first, BucketCompressor& second, Float4 inputs) noexcept
{
    const auto both = [&](Stereo BucketCompressor::*member) { return sideBySide(first.*member, second.*member); };
    const Float4 compressed = LevelFollower::inverseLevelsSideBySide(first.level, second.level) * inputs;
    LevelFollower::followSideBySide(first.level, second.level, compressed);
    const Float4 noise = StereoNoise::nextSideBySide(first.noise, second.noise);
    const Float4 clipped =
        SineSeriesClipper::processSideBySide(first.clipper, second.clipper,
                                             (noise * both(&BucketCompressor::noiseLevel) + compressed) *
                                                 both(&BucketCompressor::inputScale)) *
        both(&BucketCompressor::outputGain);
    const Float4 square = squareOf(clipped, both(&BucketCompressor::previousValue));
    first.previousValue = firstFrameOf(clipped);
    second.previousValue = secondFrameOf(clipped);
    const Float4 filtered = StereoFilter::processSideBySide(first.lowPass1, second.lowPass1,
                                                            clipped - square * both(&BucketCompressor::bias))
                                .low;
    return StereoFilter::processSideBySide(first.lowPass2, second.lowPass2, filtered).low;
}

std::array<Float4, 2> BucketCompressor::processTwoPairsSideBySide(BucketCompressor& a, BucketCompressor& b,
                                                                  Float4 inputs, BucketCompressor& c,
                                                                  BucketCompressor& d, Float4 otherInputs) noexcept
{
    // Each step of `processSideBySide` for the first pair, then for the second.
    const auto each = [&](auto step) { return std::array{step(a, b, 0), step(c, d, 1)}; };
    const auto both = [](const BucketCompressor& first, const BucketCompressor& second,
                         Stereo BucketCompressor::*member) { return sideBySide(first.*member, second.*member); };
    const std::array<Float4, 2> allInputs{inputs, otherInputs};

    const std::array compressed = each([&](BucketCompressor& first, BucketCompressor& second, int pair) {
        return LevelFollower::inverseLevelsSideBySide(first.level, second.level) * allInputs[pair];
    });
    LevelFollower::followSideBySide(a.level, b.level, compressed[0]);
    LevelFollower::followSideBySide(c.level, d.level, compressed[1]);
    const std::array noise = each([](BucketCompressor& first, BucketCompressor& second, int) {
        return StereoNoise::nextSideBySide(first.noise, second.noise);
    });
    const std::array driven = each([&](BucketCompressor& first, BucketCompressor& second, int pair) {
        return (noise[pair] * both(first, second, &BucketCompressor::noiseLevel) + compressed[pair]) *
               both(first, second, &BucketCompressor::inputScale);
    });
    const std::array shaped =
        SineSeriesClipper::processTwoPairsSideBySide(a.clipper, b.clipper, driven[0], c.clipper, d.clipper, driven[1]);
    const std::array clipped = each([&](BucketCompressor& first, BucketCompressor& second, int pair) {
        return shaped[pair] * both(first, second, &BucketCompressor::outputGain);
    });
    const std::array biased = each([&](BucketCompressor& first, BucketCompressor& second, int pair) {
        const Float4 square = squareOf(clipped[pair], both(first, second, &BucketCompressor::previousValue));
        first.previousValue = firstFrameOf(clipped[pair]);
        second.previousValue = secondFrameOf(clipped[pair]);
        return clipped[pair] - square * both(first, second, &BucketCompressor::bias);
    });
    const std::array filtered = each([&](BucketCompressor& first, BucketCompressor& second, int pair) {
        return StereoFilter::processSideBySide(first.lowPass1, second.lowPass1, biased[pair]).low;
    });
    return each([&](BucketCompressor& first, BucketCompressor& second, int pair) {
        return StereoFilter::processSideBySide(first.lowPass2, second.lowPass2, filtered[pair]).low;
    });
}

} // namespace KV::DSP

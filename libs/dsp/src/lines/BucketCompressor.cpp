/*
 * Compresses a stereo signal, adds noise, clips it, bends it with a share of its own square and
 * smooths it with two low passes in series. process() does this for one compressor,
 * processPairsSideBySide() for two or four at once, with two compressors' frames in each vector.
 * Both take the same steps in the same order, so a change to one belongs in the other as well.
 */
#include <dsp/lines/BucketCompressor.h>
#include <dsp/lines/PairSteps.h>

namespace KV::DSP {
namespace {

struct Chip {
    float cutoff1, resonance1, cutoff2, resonance2;
    float inputScale, outputGain, bias, noiseLevel;
};

// Input scale times output gain is 1 in the first three rows and 0.96 in the last (0.6 * 1.6), so
// the pair mainly decides how hard the clipper is driven, not the loudness.
constexpr Chip chips[] = {
    {9000.0f, 0.75f, 8500.0f, 0.35f, 0.5f, 2.0f, 0.04f, 0.005f},
    {4000.0f, 0.75f, 3500.0f, 0.4f, 0.5f, 2.0f, 0.08f, 0.015f},
    {2700.0f, 0.85f, 2500.0f, 0.35f, 0.5f, 2.0f, 0.15f, 0.035f},
    {8000.0f, 0.75f, 7000.0f, 0.35f, 0.6f, 1.6f, 0.2f, 0.01f},
};

} // namespace

void BucketCompressor::setQuality(int quality, double sampleRate) noexcept
{
    // The index is not checked: quality must be from 0 to 3.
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
    // The noise generator and the chip's constants are left alone, so setQuality() need not be
    // called again.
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
    // Chosen lane by lane; falls and nearly steady values take the plain square. A rise from 0.2
    // to 0.5 gives (0.25 + 0.7 * 0.2) / 3 = 0.13 instead of 0.25.
    return value - previous > everyLane(0.0001f) ? (square + (value + previous) * previous) * everyLane(1.0f / 3.0f)
                                                 : square;
}

Stereo BucketCompressor::process(Stereo input) noexcept
{
    // The gain follows the level of its own output, which settles at the square root of the input's.
    const Stereo compressed = level.inverseLevel() * input;
    // Followed after the gain was read, so each sample is scaled by the level that the samples
    // before it left.
    level.follow(compressed);
    // The noise joins after the gain stage, so the compressor neither raises it nor reacts to it,
    // but it does pass through the clipper.
    const Stereo clipped = clipper.process((noise.next() * noiseLevel + compressed) * inputScale) * outputGain;
    const Stereo square = squareOf(clipped, previousValue);
    // Replaced only once squareOf() has used the old value.
    previousValue = clipped;
    // The square has the same sign for both halves of a wave, which makes them uneven: at a bias
    // of 0.2, a steady 0.5 becomes 0.45 and -0.5 becomes -0.55.
    return lowPass2.lowPass(lowPass1.lowPass(clipped - square * bias));
}

// Compressors 2n and 2n + 1 take the first and second frame of inputs[n]. They must all be
// different objects, as each one's state is read and written once per call.
template <std::size_t Pairs>
[[gnu::always_inline]] inline std::array<Float4, Pairs>
BucketCompressor::processPairsSideBySide(const std::array<BucketCompressor*, 2 * Pairs>& compressors,
                                         const std::array<Float4, Pairs>& inputs) noexcept
{
    const auto first = [&](std::size_t pair) -> BucketCompressor& { return *compressors[2 * pair]; };
    const auto second = [&](std::size_t pair) -> BucketCompressor& { return *compressors[2 * pair + 1]; };
    // Joins the same member of a pair's two compressors into one vector, so the two may run with
    // different chip constants.
    const auto both = [&](std::size_t pair, Stereo BucketCompressor::*member) {
        return sideBySide(first(pair).*member, second(pair).*member);
    };

    // Each stage finishes for all pairs before the next begins. Pairs share no state, so this
    // changes no result.
    const std::array compressed = eachPair<Pairs>([&](std::size_t pair) {
        return LevelFollower::inverseLevelsSideBySide(first(pair).level, second(pair).level) * inputs[pair];
    });
    eachPair<Pairs>([&](std::size_t pair) {
        LevelFollower::followSideBySide(first(pair).level, second(pair).level, compressed[pair]);
    });
    const std::array noise = eachPair<Pairs>(
        [&](std::size_t pair) { return StereoNoise::nextSideBySide(first(pair).noise, second(pair).noise); });
    const std::array driven = eachPair<Pairs>([&](std::size_t pair) {
        return (noise[pair] * both(pair, &BucketCompressor::noiseLevel) + compressed[pair]) *
               both(pair, &BucketCompressor::inputScale);
    });
    // The clippers are passed singly, two for each vector in `driven`, in the order of
    // `compressors`.
    const std::array shaped = clipPairsSideBySide<Pairs>(
        eachPair<2 * Pairs>([&](std::size_t index) { return &compressors[index]->clipper; }), driven);
    const std::array clipped =
        eachPair<Pairs>([&](std::size_t pair) { return shaped[pair] * both(pair, &BucketCompressor::outputGain); });
    const std::array biased = eachPair<Pairs>([&](std::size_t pair) {
        const Float4 square = squareOf(clipped[pair], both(pair, &BucketCompressor::previousValue));
        // Both frames are stored after the square is taken, as in process(), or the rise would be
        // measured against the new value itself.
        first(pair).previousValue = firstFrameOf(clipped[pair]);
        second(pair).previousValue = secondFrameOf(clipped[pair]);
        return clipped[pair] - square * both(pair, &BucketCompressor::bias);
    });
    const std::array filtered = eachPair<Pairs>([&](std::size_t pair) {
        return StereoFilter::processSideBySide(first(pair).lowPass1, second(pair).lowPass1, biased[pair]).low;
    });
    return eachPair<Pairs>([&](std::size_t pair) {
        return StereoFilter::processSideBySide(first(pair).lowPass2, second(pair).lowPass2, filtered[pair]).low;
    });
}

Float4 BucketCompressor::processSideBySide(BucketCompressor& first, BucketCompressor& second, Float4 inputs) noexcept
{
    return processPairsSideBySide<1>({&first, &second}, {inputs})[0];
}

std::array<Float4, 2> BucketCompressor::processTwoPairsSideBySide(BucketCompressor& a, BucketCompressor& b,
                                                                  Float4 inputs, BucketCompressor& c,
                                                                  BucketCompressor& d, Float4 otherInputs) noexcept
{
    // The order matters: a and b take the frames of `inputs`, c and d those of `otherInputs`, and
    // the results come back in that order.
    return processPairsSideBySide<2>({&a, &b, &c, &d}, {inputs, otherInputs});
}

} // namespace KV::DSP

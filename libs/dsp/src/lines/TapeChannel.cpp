/*
 * Runs a stereo sample through drive, noise, a saturating integrator, a clipper and a band-pass,
 * with an envelope of the driven level setting the integrator's speed. The setters turn age,
 * saturation and the noise switch into gains; updateNoise depends on all three, so each setter
 * ends by calling it. process handles one channel object, and processPairsSideBySide applies the
 * same formulas to two or four, so a change to one needs the same change in the other. Noise,
 * envelope and integrator carry over from sample to sample.
 */
#include <dsp/lines/PairSteps.h>
#include <dsp/lines/TapeChannel.h>

namespace KV::DSP {

void TapeChannel::prepare(float sampleRate) noexcept
{
    // At 48 kHz these are about 0.99792 and 0.99948; the release value lies nearer to 1, so the
    // envelope falls more slowly than it rises.
    attackCoefficient = broadcast(1.0f - 100.0f / sampleRate);
    releaseCoefficient = broadcast(1.0f - 25.0f / sampleRate);
    noiseCoefficient = broadcast(static_cast<float>(std::exp(-2.0 * std::numbers::pi * 500.0 / sampleRate)));
    band.setCutoff(450.0, 1.0f, sampleRate);
    setAge(age);
}

void TapeChannel::setAge(float value) noexcept
{
    age = value;
    // The bandwidth goes from 8 at age 0 to 3 at age 1.
    band.setBandwidth(8.0f - 5.0f * age);
    updateNoise();
}

void TapeChannel::setSaturation(float saturation) noexcept
{
    // A saturation of 0.5 gives a gain of 2.25, and 1 gives 6.
    const float gain = 5.0f * saturation * saturation + 1.0f;
    drive = broadcast(gain);
    makeup = broadcast(1.0f / gain);
    updateNoise();
}

void TapeChannel::setNoise(bool on) noexcept
{
    noiseOn = on;
    updateNoise();
}

void TapeChannel::updateNoise() noexcept
{
    noiseGain = broadcast(0.06f * age * age + 0.02f);
    // Switching the noise off zeroes just this added part; the noise still modulates the signal
    // through noiseGain. At age 1 and a drive of 6 the offset is 0.02402.
    noiseOffset = broadcast(noiseOn ? drive[Left] * 0.004f * age * age + 0.00002f : 0.0f);
}

void TapeChannel::clear() noexcept
{
    clipper.clear();
    band.clear();
    noise = envelope = integrator = Stereo{};
}

namespace {

/// The integrator's saturation.
Float4 saturate(Float4 value) noexcept
{
    return SineSeriesClipper::shape(everyLane(SineSeriesClipper::inputScale) * value);
}

} // namespace

Stereo TapeChannel::process(Stereo input) noexcept
{
    const Stereo driven = input * drive;
    const Stereo level = magnitude(driven);
    noise = approach(noise, whiteNoise.next(), noiseCoefficient);
    // The coefficient is chosen lane by lane, so one side can rise while the other falls.
    envelope = approach(envelope, level, level > envelope ? attackCoefficient : releaseCoefficient);
    const Stereo signal = driven * (1.0f + noise * noiseGain) + noise * noiseOffset;

    // A saturating integrator follows the signal, more slowly as the envelope rises.
    const Stereo strength = envelope * 4.0f + 0.000001f;
    // Lanes 0 and 1 take the strength, 2 and 3 the signal, so one call shapes both. The 0.000001
    // in the strength keeps the divisions below from being by zero in silence.
    const Float4 both = saturate(shuffled<0, 1, 4, 5>(strength, signal));
    // The rate is saturate(strength) / strength + 0.1, and rate / (rate + 1) of the signal goes straight through.
    const Stereo scaledRate = shuffled<0, 1, 0, 1>(both) + 0.1f * strength;
    // scaledRate is the rate times the strength, so the quotient needs no separate division for
    // the rate; at a rate of 1 half of the shaped signal passes.
    const Stereo recorded = integrator + shuffled<2, 3, 2, 3>(both) * scaledRate / (scaledRate + strength);
    // The integrator's saturation and the clipper share a pass through the series.
    const auto [saturated, clipped] = clipper.shapeAndProcess(signal - recorded, recorded * 0.5f);
    // The first two factors make twice the rate. The update comes after recorded, which needs the
    // integrator's old value.
    integrator += scaledRate * (2.0f / strength) * saturated;
    // The 2 undoes the halving ahead of the clipper, and makeup undoes the drive.
    return band.bandPass(clipped * (2.0f * makeup));
}

} // namespace KV::DSP

namespace KV::DSP {

// The steps of `process`, where the lanes that it spends on a second value (the strength beside the signal, the shaped
// beside the clipped) hold the second channel: those values take a pass of their own.
template <std::size_t Pairs>
[[gnu::always_inline]] inline std::array<Float4, Pairs>
TapeChannel::processPairsSideBySide(const std::array<TapeChannel*, 2 * Pairs>& channels,
                                    const std::array<Float4, Pairs>& inputs) noexcept
{
    // Channels 2n and 2n + 1 fill the first and second frame of vector n: with two pairs, a and b
    // share one vector, c and d the other.
    const auto first = [&](std::size_t pair) -> TapeChannel& { return *channels[2 * pair]; };
    const auto second = [&](std::size_t pair) -> TapeChannel& { return *channels[2 * pair + 1]; };
    const auto both = [&](std::size_t pair, Stereo TapeChannel::*member) {
        return sideBySide(first(pair).*member, second(pair).*member);
    };
    const auto split = [&](std::size_t pair, Stereo TapeChannel::*state, Float4 value) {
        first(pair).*state = firstFrameOf(value);
        second(pair).*state = secondFrameOf(value);
    };

    const std::array driven =
        eachPair<Pairs>([&](std::size_t pair) { return inputs[pair] * both(pair, &TapeChannel::drive); });
    const std::array noise = eachPair<Pairs>([&](std::size_t pair) {
        return approach(both(pair, &TapeChannel::noise),
                        StereoNoise::nextSideBySide(first(pair).whiteNoise, second(pair).whiteNoise),
                        both(pair, &TapeChannel::noiseCoefficient));
    });
    // Compares with the envelope of the previous sample, which the channels still hold because
    // nothing is written back before the signal step.
    const std::array envelope = eachPair<Pairs>([&](std::size_t pair) {
        const Float4 level = magnitude(driven[pair]);
        const Float4 previous = both(pair, &TapeChannel::envelope);
        return approach(previous, level,
                        level > previous ? both(pair, &TapeChannel::attackCoefficient)
                                         : both(pair, &TapeChannel::releaseCoefficient));
    });
    const std::array signal = eachPair<Pairs>([&](std::size_t pair) {
        const Float4 value = driven[pair] * (everyLane(1.0f) + noise[pair] * both(pair, &TapeChannel::noiseGain)) +
                             noise[pair] * both(pair, &TapeChannel::noiseOffset);
        // The new noise and envelope are stored here, once the steps that read the old values have
        // finished for all pairs.
        split(pair, &TapeChannel::noise, noise[pair]);
        split(pair, &TapeChannel::envelope, envelope[pair]);
        return value;
    });

    const std::array strength =
        eachPair<Pairs>([&](std::size_t pair) { return envelope[pair] * everyLane(4.0f) + everyLane(0.000001f); });
    const std::array scaledRate =
        eachPair<Pairs>([&](std::size_t pair) { return saturate(strength[pair]) + everyLane(0.1f) * strength[pair]; });
    const std::array recorded = eachPair<Pairs>([&](std::size_t pair) {
        return both(pair, &TapeChannel::integrator) +
               saturate(signal[pair]) * scaledRate[pair] / (scaledRate[pair] + strength[pair]);
    });
    const std::array saturated =
        eachPair<Pairs>([&](std::size_t pair) { return saturate(signal[pair] - recorded[pair]); });
    // Each channel keeps its own clipper state, so the pointers go in channel order, matching the
    // frames of the halved inputs.
    const std::array clipped =
        clipPairsSideBySide<Pairs>(eachPair<2 * Pairs>([&](std::size_t index) { return &channels[index]->clipper; }),
                                   eachPair<Pairs>([&](std::size_t pair) { return recorded[pair] * everyLane(0.5f); }));
    // Inlined as the other steps are, which its size alone would not earn it.
    return eachPair<Pairs>([&](std::size_t pair) __attribute__((always_inline)) {
        // Stored last, since recorded was built on the integrator's old value.
        split(pair, &TapeChannel::integrator,
              both(pair, &TapeChannel::integrator) +
                  scaledRate[pair] * (everyLane(2.0f) / strength[pair]) * saturated[pair]);
        return StereoFilter::bandPassSideBySide(first(pair).band, second(pair).band,
                                                clipped[pair] * (2.0f * both(pair, &TapeChannel::makeup)));
    });
}

Float4 TapeChannel::processSideBySide(TapeChannel& first, TapeChannel& second, Float4 inputs) noexcept
{
    return processPairsSideBySide<1>({&first, &second}, {inputs})[0];
}

// The four channels must be distinct objects: states are read for all of them before being written
// back, so a repeated channel would lose one of its updates.
std::array<Float4, 2> TapeChannel::processTwoPairsSideBySide(TapeChannel& a, TapeChannel& b, Float4 inputs,
                                                             TapeChannel& c, TapeChannel& d,
                                                             Float4 otherInputs) noexcept
{
    return processPairsSideBySide<2>({&a, &b, &c, &d}, {inputs, otherInputs});
}

} // namespace KV::DSP

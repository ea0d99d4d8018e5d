#include <dsp/lines/TapeChannel.h>

namespace KV::DSP {

void TapeChannel::prepare(float sampleRate) noexcept
{
    attackCoefficient = broadcast(1.0f - 100.0f / sampleRate);
    releaseCoefficient = broadcast(1.0f - 25.0f / sampleRate);
    noiseCoefficient = broadcast(static_cast<float>(std::exp(-2.0 * std::numbers::pi * 500.0 / sampleRate)));
    band.setCutoff(450.0, 1.0f, sampleRate);
    setAge(age);
}

void TapeChannel::setAge(float value) noexcept
{
    age = value;
    band.setBandwidth(8.0f - 5.0f * age);
    updateNoise();
}

void TapeChannel::setSaturation(float saturation) noexcept
{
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
    envelope = approach(envelope, level, level > envelope ? attackCoefficient : releaseCoefficient);
    const Stereo signal = driven * (1.0f + noise * noiseGain) + noise * noiseOffset;

    // A saturating integrator follows the signal, more slowly as the envelope rises.
    const Stereo strength = envelope * 4.0f + 0.000001f;
    const Float4 both = saturate(shuffled<0, 1, 4, 5>(strength, signal));
    // The rate is saturate(strength) / strength + 0.1, and rate / (rate + 1) of the signal goes straight through.
    const Stereo scaledRate = shuffled<0, 1, 0, 1>(both) + 0.1f * strength;
    const Stereo recorded = integrator + shuffled<2, 3, 2, 3>(both) * scaledRate / (scaledRate + strength);
    // The integrator's saturation and the clipper share a pass through the series.
    const auto [saturated, clipped] = clipper.shapeAndProcess(signal - recorded, recorded * 0.5f);
    integrator += scaledRate * (2.0f / strength) * saturated;
    return band.bandPass(clipped * (2.0f * makeup));
}

} // namespace KV::DSP

namespace KV::DSP {

// The steps of `process`, where the lanes that it spends on a second value (the strength beside the signal, the shaped
// beside the clipped) hold the second channel: those values take a pass of their own.
Float4 TapeChannel::processSideBySide(TapeChannel& first, TapeChannel& second, Float4 inputs) noexcept
{
    const auto both = [&](Stereo TapeChannel::*member) { return sideBySide(first.*member, second.*member); };
    const auto split = [&](Stereo TapeChannel::*state, Float4 value) {
        first.*state = firstFrameOf(value);
        second.*state = secondFrameOf(value);
    };

    const Float4 driven = inputs * both(&TapeChannel::drive);
    const Float4 level = magnitude(driven);
    const Float4 noise =
        approach(both(&TapeChannel::noise), StereoNoise::nextSideBySide(first.whiteNoise, second.whiteNoise),
                 both(&TapeChannel::noiseCoefficient));
    const Float4 previousEnvelope = both(&TapeChannel::envelope);
    const Float4 envelope = approach(previousEnvelope, level,
                                     level > previousEnvelope ? both(&TapeChannel::attackCoefficient)
                                                              : both(&TapeChannel::releaseCoefficient));
    const Float4 signal =
        driven * (everyLane(1.0f) + noise * both(&TapeChannel::noiseGain)) + noise * both(&TapeChannel::noiseOffset);
    split(&TapeChannel::noise, noise);
    split(&TapeChannel::envelope, envelope);

    const Float4 strength = envelope * everyLane(4.0f) + everyLane(0.000001f);
    const Float4 scaledRate = saturate(strength) + everyLane(0.1f) * strength;
    const Float4 integrator = both(&TapeChannel::integrator);
    const Float4 recorded = integrator + saturate(signal) * scaledRate / (scaledRate + strength);
    const Float4 saturated = saturate(signal - recorded);
    const Float4 clipped =
        SineSeriesClipper::processSideBySide(first.clipper, second.clipper, recorded * everyLane(0.5f));
    split(&TapeChannel::integrator, integrator + scaledRate * (everyLane(2.0f) / strength) * saturated);
    return StereoFilter::bandPassSideBySide(first.band, second.band, clipped * (2.0f * both(&TapeChannel::makeup)));
}

std::array<Float4, 2> TapeChannel::processTwoPairsSideBySide(TapeChannel& a, TapeChannel& b, Float4 inputs,
                                                             TapeChannel& c, TapeChannel& d,
                                                             Float4 otherInputs) noexcept
{
    // Each step of `processSideBySide` for the first pair, then for the second.
    const auto each = [&](auto step) { return std::array{step(a, b, 0), step(c, d, 1)}; };
    const auto both = [](const TapeChannel& first, const TapeChannel& second, Stereo TapeChannel::*member) {
        return sideBySide(first.*member, second.*member);
    };
    const auto split = [](TapeChannel& first, TapeChannel& second, Stereo TapeChannel::*state, Float4 value) {
        first.*state = firstFrameOf(value);
        second.*state = secondFrameOf(value);
    };
    const std::array<Float4, 2> allInputs{inputs, otherInputs};

    const std::array driven = each([&](TapeChannel& first, TapeChannel& second, int pair) {
        return allInputs[pair] * both(first, second, &TapeChannel::drive);
    });
    const std::array noise = each([&](TapeChannel& first, TapeChannel& second, int) {
        return approach(both(first, second, &TapeChannel::noise),
                        StereoNoise::nextSideBySide(first.whiteNoise, second.whiteNoise),
                        both(first, second, &TapeChannel::noiseCoefficient));
    });
    const std::array envelope = each([&](TapeChannel& first, TapeChannel& second, int pair) {
        const Float4 level = magnitude(driven[pair]);
        const Float4 previous = both(first, second, &TapeChannel::envelope);
        return approach(previous, level,
                        level > previous ? both(first, second, &TapeChannel::attackCoefficient)
                                         : both(first, second, &TapeChannel::releaseCoefficient));
    });
    const std::array signal = each([&](TapeChannel& first, TapeChannel& second, int pair) {
        const Float4 value =
            driven[pair] * (everyLane(1.0f) + noise[pair] * both(first, second, &TapeChannel::noiseGain)) +
            noise[pair] * both(first, second, &TapeChannel::noiseOffset);
        split(first, second, &TapeChannel::noise, noise[pair]);
        split(first, second, &TapeChannel::envelope, envelope[pair]);
        return value;
    });

    const std::array strength = each(
        [&](TapeChannel&, TapeChannel&, int pair) { return envelope[pair] * everyLane(4.0f) + everyLane(0.000001f); });
    const std::array scaledRate = each([&](TapeChannel&, TapeChannel&, int pair) {
        return saturate(strength[pair]) + everyLane(0.1f) * strength[pair];
    });
    const std::array recorded = each([&](TapeChannel& first, TapeChannel& second, int pair) {
        return both(first, second, &TapeChannel::integrator) +
               saturate(signal[pair]) * scaledRate[pair] / (scaledRate[pair] + strength[pair]);
    });
    const std::array saturated =
        each([&](TapeChannel&, TapeChannel&, int pair) { return saturate(signal[pair] - recorded[pair]); });
    const std::array clipped = SineSeriesClipper::processTwoPairsSideBySide(
        a.clipper, b.clipper, recorded[0] * everyLane(0.5f), c.clipper, d.clipper, recorded[1] * everyLane(0.5f));
    return each([&](TapeChannel& first, TapeChannel& second, int pair) {
        split(first, second, &TapeChannel::integrator,
              both(first, second, &TapeChannel::integrator) +
                  scaledRate[pair] * (everyLane(2.0f) / strength[pair]) * saturated[pair]);
        return StereoFilter::bandPassSideBySide(first.band, second.band,
                                                clipped[pair] * (2.0f * both(first, second, &TapeChannel::makeup)));
    });
}

} // namespace KV::DSP

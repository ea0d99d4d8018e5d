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

} // namespace KV::DSP

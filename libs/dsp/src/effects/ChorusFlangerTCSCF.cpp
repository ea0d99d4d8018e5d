#include <dsp/effects/ChorusFlangerTCSCF.h>

#include <dsp/primitives/Interpolation.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <numbers>

namespace KV::DSP {
namespace {

constexpr float twoPi = 2.0f * std::numbers::pi_v<float>;
constexpr float highPassHertz = 141.0f;
constexpr float lowPassHertz = 472.0f;
constexpr float toneHertz = 4000.0f;
constexpr float writeGain = -2.3f;
constexpr float fullFeedback = 0.64f;
constexpr int repeatedSamples = 3;

struct Tuning {
    float baseDelaySeconds;
    float depthScale;
    float maxSmoothingHertz;
    float inputLevel;
};

const Tuning& tuningOf(ChorusFlangerTCSCF::Voicing voicing)
{
    static constexpr Tuning tunings[] = {
        {0.0044f, 1.2f, 3.28f, 0.5f},
        {0.00139f, 2.8f, 2.0f, 0.5f},
        {0.00139f, 4.5f, 2.0f, 0.425f},
    };
    return tunings[static_cast<int>(voicing)];
}

/// The two filters in the loop lift the Nyquist frequency, the more the lower the rate. Below 22,050 Hz the feedback is
/// held to the loop gain that it has there (0.98); any more would grow without end.
float feedbackLimitAt(float sampleRate)
{
    constexpr float lowestSafeRate = 22050.0f;
    if (sampleRate >= lowestSafeRate)
        return fullFeedback;
    const auto lift = [](float rate) {
        return 4.0f / ((2.0f - twoPi * highPassHertz / rate) * (2.0f - twoPi * lowPassHertz / rate));
    };
    const float share = fullFeedback / (1.0f + fullFeedback) * lift(lowestSafeRate) / lift(sampleRate);
    return share / (1.0f - share);
}

} // namespace

bool ChorusFlangerTCSCF::initialize()
{
    ramp = {};
    lfo.setSmoothResync(true);
    requestedVoicing = Voicing::Flanger;
    applyVoicing();
    square = 1.0f;
    return true;
}

bool ChorusFlangerTCSCF::prepare(float newSampleRate, int maxBlockSize)
{
    sampleRate = newSampleRate;
    // Coefficients are worked out in double precision and kept in single.
    radiansPerHertz = static_cast<float>(2.0 * std::numbers::pi / sampleRate);
    highPassStep = radiansPerHertz * highPassHertz;
    lowPassStep = radiansPerHertz * lowPassHertz;
    lfo.setSampleRate(sampleRate);
    ramp.setLength(RampLength::of(0.020000001f, sampleRate, maxBlockSize));

    maxDelaySamples = sampleRate * 0.05f;
    bufferLength = static_cast<int>(std::lround(maxDelaySamples)) + 10;
    buffer.assign(bufferLength + repeatedSamples, 0.0f);
    writeIndex = 0;

    const double w = 2.0 * std::numbers::pi * toneHertz / sampleRate;
    toneFeedback = static_cast<float>((1.0 - w) / (1.0 + w));
    toneGain = static_cast<float>(0.54 * w / (1.0 + w));
    feedbackLimit = feedbackLimitAt(sampleRate);
    applyVoicing();
    return true;
}

void ChorusFlangerTCSCF::startProcessing()
{
    if (voicingPending)
        applyVoicing();
    ramp.snap();
    StereoCore::startProcessing();
}

void ChorusFlangerTCSCF::reset()
{
    state = {};
    std::fill(buffer.begin(), buffer.end(), 0.0f);
    writeIndex = 0;
    smooth1 = smooth2 = sweepTarget();
}

void ChorusFlangerTCSCF::processControl()
{
    const bool arrived = ramp.endBlock();
    if (voicingPending && (arrived || isStopped()))
        applyVoicing();
}

void ChorusFlangerTCSCF::setParameter(unsigned index, float value)
{
    if (index >= ParameterCount)
        return;
    values[index] = value;
    if (index == Rate)
        lfo.setNormalizedRate(value);
    else if (index == Sync)
        lfo.setSyncEnabled(value > 0.5f);
    else if (index == Amount)
        updateAmount();
    else if (index == Spread)
        ramp.set(RightSpread, 2.0f * value);
    else if (index == Mode)
        requestVoicing(value);
    else if (index == DelayOffset)
        delayOffsetShare = 0.5f * value;
    updateSweep();
    if (isStopped())
        ramp.snap();
}

float ChorusFlangerTCSCF::getParameter(unsigned index) const
{
    if (index == Rate)
        return static_cast<float>(lfo.getNormalizedRate());
    if (index == Lamp)
        return isStopped() ? 0.0f : std::abs(lfo.value());
    return index < ParameterCount ? values[index] : 0.0f;
}

void ChorusFlangerTCSCF::setTempo(double beatsPerMinute)
{
    lfo.setTempo(beatsPerMinute);
    updateSweep();
}

void ChorusFlangerTCSCF::adoptRate(const SyncHelper::Setting& setting)
{
    lfo.adopt(setting);
    updateSweep();
}

void ChorusFlangerTCSCF::requestVoicing(float value) noexcept
{
    constexpr float third = 0.33333334f;
    Voicing wanted = Voicing::Chorus;
    if (value > third && value <= 1.0f)
        wanted = value <= 2.0f * third ? Voicing::Vibrato : Voicing::Flanger;
    if (wanted == requestedVoicing)
        return;
    requestedVoicing = wanted;
    if (isStopped())
        return applyVoicing();
    voicingPending = true;
    ramp.set(OutputLevel, 0.0f);
}

void ChorusFlangerTCSCF::applyVoicing() noexcept
{
    voicing = requestedVoicing;
    voicingPending = false;
    ramp.set(OutputLevel, 1.0f);
    ramp.set(InputLevel, tuningOf(voicing).inputLevel);
    updateAmount();
    updateSweep();
    if (isStopped())
        ramp.snap();
}

void ChorusFlangerTCSCF::updateAmount() noexcept
{
    const float amount = values[Amount];
    const float feedback = voicing == Voicing::Flanger ? std::min(amount * fullFeedback, feedbackLimit) : 0.04f;
    const float subtraction = voicing == Voicing::Vibrato ? amount * 1.85f : 1.0f;
    ramp.set(FeedbackGain, feedback);
    ramp.set(ToneLevel, voicing == Voicing::Chorus ? amount * 0.9f : 1.0f);
    ramp.set(ToneSubtraction, subtraction);
    ramp.set(Normalisation, 1.0f / (subtraction * feedback + 1.0f));
}

void ChorusFlangerTCSCF::updateSweep() noexcept
{
    const Tuning& tuning = tuningOf(voicing);
    baseDelaySamples = sampleRate * tuning.baseDelaySeconds;
    depthFactor = tuning.depthScale * (values[Depth] * values[Depth]);
    smoothing = std::min(tuning.maxSmoothingHertz, static_cast<float>(lfo.getRate())) * radiansPerHertz;
}

inline float ChorusFlangerTCSCF::nextDelay() noexcept
{
    const float phase = lfo.advance();
    // The signs differ where the exclusive or of the bits is negative.
    if (phase < lastPhase || (std::bit_cast<std::int32_t>(phase) ^ std::bit_cast<std::int32_t>(lastPhase)) < 0)
        square = -square;
    lastPhase = phase;
    smooth1 += (sweepTarget() - smooth1) * smoothing;
    smooth2 += (smooth1 - smooth2) * smoothing;
    return std::clamp(baseDelaySamples * (smooth2 + 1.0f + delayOffsetShare), 1.0f, maxDelaySamples);
}

inline float ChorusFlangerTCSCF::read(float delay) const noexcept
{
    const int whole = static_cast<int>(delay);
    const int first = writeIndex + whole - 1;
    return lagrange(load4(&buffer[first < bufferLength ? first : first - bufferLength]),
                    delay - static_cast<float>(whole));
}

inline void ChorusFlangerTCSCF::write(float feedback, float tone) noexcept
{
    const float high = feedback - state.highPass;
    state.highPass += high * highPassStep;
    const float sample = high + tone - state.lowPass;
    state.lowPass += sample * lowPassStep;
    buffer[writeIndex] = writeGain * sample;
    if (writeIndex < repeatedSamples)
        buffer[writeIndex + bufferLength] = buffer[writeIndex];
    writeIndex = (writeIndex == 0 ? bufferLength : writeIndex) - 1;
}

[[gnu::always_inline]] inline ChorusFlangerTCSCF::Frame ChorusFlangerTCSCF::run(float inputSum) noexcept
{
    constexpr float denormalGuard = 1e-20f;
    ramp.step();
    const float level = ramp[OutputLevel];
    const float sum = inputSum * ramp[InputLevel] * level + denormalGuard;
    state.tone = (sum + state.previousSum) * toneGain + state.tone * toneFeedback;
    state.previousSum = sum;
    const float tone = state.tone * ramp[ToneLevel];
    const float direct = sum - tone * ramp[ToneSubtraction];

    const float wet = (read(nextDelay()) + direct) * ramp[Normalisation];
    write(wet * ramp[FeedbackGain], tone);
    return {sum, direct, wet, level};
}

Stereo ChorusFlangerTCSCF::tick(Stereo input) noexcept
{
    const Frame frame = run(input[Left] + input[Right]);
    const float wet = frame.wet;
    return stereo(wet, wet + ramp[RightSpread] * (frame.direct - wet)) * frame.level +
           (1.0f - frame.level * frame.level) * frame.sum;
}

float ChorusFlangerTCSCF::tickLeft(float input) noexcept
{
    const Frame frame = run(input + input);
    return frame.wet * frame.level + (1.0f - frame.level * frame.level) * frame.sum;
}

} // namespace KV::DSP

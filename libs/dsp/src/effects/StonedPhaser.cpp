#include <dsp/effects/StonedPhaser.h>

#include <dsp/primitives/StateVariableFilter.h>

#include <algorithm>

namespace KV::DSP {
namespace {

constexpr float maxFeedback = 0.85f;

float rangeScale(float value)
{
    return std::pow(5.0f, 2.0f * value - 1.0f);
}

/// Falls from 1 to -1 as `u` runs from -1 to 1, along a slight curve.
Stereo curvedRamp(Stereo u)
{
    const Stereo root = polynomial(u, std::array{1.661260724067688f, -0.2962650656700134f, 0.026417583227157593f});
    return root * root - 2.9360311031341553f;
}

/// Close to 2^(5 x) between -1 and 1.
Stereo sweepFactor(Stereo x)
{
    const Stereo root =
        polynomial(x, std::array{1.0119737386703491f, 0.8768084049224854f, 0.37984833121299744f, 0.10970450192689896f});
    return (root * root) * (root * root) + 0.004263570532202721f;
}

} // namespace

bool StonedPhaser::initialize()
{
    lowestFrequency = 93.0f;
    highestFrequency = 2960.0f;
    values[LowScale] = values[HighScale] = 0.0f;
    ramp = {};
    lfo.setSmoothResync(true);
    return true;
}

bool StonedPhaser::prepare(float newSampleRate, int maxBlockSize)
{
    sampleRate = newSampleRate;
    radiansPerHertz = std::numbers::pi_v<float> / sampleRate;
    ramp.setLength(RampLength::of(0.030000001f, sampleRate, maxBlockSize));
    lfo.setSampleRate(sampleRate);
    applyDesign();
    return true;
}

void StonedPhaser::startProcessing()
{
    applyDesign();
    ramp.snap();
    StereoCore::startProcessing();
}

void StonedPhaser::reset()
{
    network.clear();
    sweep = Stereo{};
}

void StonedPhaser::processControl()
{
    const bool arrived = ramp.endBlock();
    if (redesignPending && (arrived || isStopped()))
        applyDesign();
}

void StonedPhaser::setParameter(unsigned index, float value)
{
    if (index >= values.size())
        return;
    values[index] = value;
    switch (index) {
    case Colour:
        values[Colour] = value > 0.5f ? 1.0f : 0.0f;
        lowestFrequency = value > 0.5f ? 93.0f : 307.0f;
        highestFrequency = value > 0.5f ? 2960.0f : 8500.0f;
        requestDesign();
        updateRange();
        break;
    case Sync:
        lfo.setSyncEnabled(value > 0.5f);
        break;
    case Rate:
        lfo.setNormalizedRate(value);
        break;
    case LowScale:
    case HighScale:
        updateRange();
        break;
    case StereoPhase:
        ramp.set(PhaseOffset, value - 0.5f);
        break;
    case Depth:
        if (!redesignPending)
            updateMix();
        break;
    default:
        requestDesign();
    }
    if (isStopped())
        ramp.snap();
}

float StonedPhaser::getParameter(unsigned index) const
{
    if (index == Rate)
        return static_cast<float>(lfo.getNormalizedRate());
    if (index == Lamp)
        return isStopped() ? 0.0f : std::abs(lfo.value());
    return index < values.size() ? values[index] : 0.0f;
}

void StonedPhaser::updateRange() noexcept
{
    constexpr float inverseLogOf32 = 0.28853902f;
    const float low = rangeScale(values[LowScale]) * lowestFrequency;
    const float high = rangeScale(values[HighScale]) * highestFrequency;
    const float centre = std::sqrt(low * high);
    ramp.set(CentreFrequency, centre);
    ramp.set(SweepWidth, std::abs(low - high) / centre > 0.001f ? std::log(high / centre) * inverseLogOf32 : 0.0f);
}

// Half depth is the mix with the deepest notches, which moves with the feedback.
void StonedPhaser::updateMix() noexcept
{
    const float middle = (std::abs(design.feedback) + 1.0f) * 0.5f;
    const float depth = values[Depth];
    ramp.set(Wet, depth >= 0.5f ? (2.0f * depth - 1.0f) * (1.0f - middle) + middle : 2.0f * depth * middle);
}

void StonedPhaser::requestDesign() noexcept
{
    const float sign = values[InvertFeedback] > 0.5f ? -1.0f : 1.0f;
    const Design wanted{std::clamp(sign * values[Colour] * values[Feedback], -maxFeedback, maxFeedback),
                        static_cast<int>(PhaserNetwork::maxSections * values[Stages])};
    if (wanted == design)
        return;
    design = wanted;
    if (isStopped())
        return applyDesign();
    redesignPending = true;
    ramp.set(Wet, 0.0f);
}

void StonedPhaser::applyDesign() noexcept
{
    redesignPending = false;
    network.design(design.stages, design.feedback, sampleRate);
    updateMix();
}

[[gnu::always_inline]] inline Stereo StonedPhaser::nextSweep() noexcept
{
    Stereo phase = lfo.advance() + stereo(-1.0f, 1.0f) * ramp[PhaseOffset];
    phase = phase < -1.0f ? phase + 2.0f : phase >= 1.0f ? phase - 2.0f : phase;
    const Stereo sign = phase >= 0.0f ? broadcast(-1.0f) : broadcast(1.0f);
    return ramp[SweepWidth] * sign * curvedRamp(2.0f * phase + sign);
}

Stereo StonedPhaser::tick(Stereo input) noexcept
{
    ramp.step();
    const Stereo angle = ramp[CentreFrequency] * radiansPerHertz * sweepFactor(sweep);
    sweep = nextSweep();
    return blend(input, network.process(input, warpedCutoff(magnitude(angle))), ramp[Wet]);
}

} // namespace KV::DSP

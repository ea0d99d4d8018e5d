/*
 * Stereo phaser whose network of filter stages follows a cutoff swept by an oscillator. Parameter
 * changes set targets on a shared ramp, which a tick steps before it turns the previous tick's
 * sweep into a cutoff, stores the next sweep and blends the network's output with the input. A new
 * feedback or number of stages instead fades the wet signal out first; processControl then
 * redesigns the network and lets the signal return. While processing is stopped, these changes
 * take hold at once.
 */
#include <dsp/effects/StonedPhaser.h>

#include <dsp/primitives/StateVariableFilter.h>

#include <algorithm>

namespace KV::DSP {
namespace {

constexpr float maxFeedback = 0.85f;

// Runs from a fifth at 0 through 1 at 0.5 to five at 1.
float rangeScale(float value)
{
    return std::pow(5.0f, 2.0f * value - 1.0f);
}

} // namespace

StonedPhaser::Curves StonedPhaser::makeCurves() noexcept
{
    return {
        {broadcast(1.661260724067688f), broadcast(-0.2962650656700134f), broadcast(0.026417583227157593f)},
        broadcast(2.9360311031341553f),
        {broadcast(1.0119737386703491f), broadcast(0.8768084049224854f), broadcast(0.37984833121299744f),
         broadcast(0.10970450192689896f)},
        broadcast(0.004263570532202721f),
    };
}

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
    // This comes before the snap because it sets the wet target that the snap jumps to.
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
        // Kept at exactly 0 or 1 because requestDesign multiplies the feedback by it: at 0 there
        // is none.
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
        // Left is moved back and right forward by this much in a cycle of length 2: 0.5 keeps them
        // together, 1 sets them half a cycle apart.
        ramp.set(PhaseOffset, value - 0.5f);
        break;
    case Depth:
        // During a fade-out this would raise the wet signal again; applyDesign takes up the stored
        // depth later.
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

// The width is the logarithm to base 32 of the highest frequency over the geometric mean, to suit
// sweepFactor. With 93 and 2960 Hz and both scales at 0.5, the centre is about 525 Hz and the
// width about 0.5.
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
    // With a feedback of 0.5 the middle is 0.75, so depths of 0.25, 0.5 and 0.75 give 0.375, 0.75
    // and 0.875.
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
    // From here on design is what is wanted, while the network keeps its old one until
    // applyDesign. Further changes during the fade just replace it.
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

inline Stereo StonedPhaser::curvedRamp(Stereo u) const noexcept
{
    const Stereo root = polynomial(u, curves.rampRoot);
    return root * root - curves.rampOffset;
}

// Approximates 32 to the power of x: 1/32 at -1, about 1.05 at 0 and 32 at 1.
inline Stereo StonedPhaser::sweepFactor(Stereo x) const noexcept
{
    const Stereo root = polynomial(x, curves.factorRoot);
    return (root * root) * (root * root) + curves.factorOffset;
}

// The phase is wrapped by one cycle at most, into -1 to 1. The first half falls from the width to
// its negative at phase 0, and the second, the same curve negated, climbs back, so the halves meet
// without a jump.
[[gnu::always_inline]] inline Stereo StonedPhaser::sweepAt(Stereo phase, Stereo widths) const noexcept
{
    phase = phase < everyLane(-1.0f)   ? phase + everyLane(2.0f)
            : phase >= everyLane(1.0f) ? phase - everyLane(2.0f)
                                       : phase;
    const Stereo sign = phase >= 0.0f ? everyLane(-1.0f) : everyLane(1.0f);
    return widths * sign * curvedRamp(2.0f * phase + sign);
}

[[gnu::always_inline]] inline Stereo StonedPhaser::nextSweep() noexcept
{
    return sweepAt(lfo.advance() + stereo(-1.0f, 1.0f) * ramp[PhaseOffset], broadcast(ramp[SweepWidth]));
}

Stereo StonedPhaser::tick(Stereo input) noexcept
{
    ramp.step();
    const Stereo angle = ramp[CentreFrequency] * radiansPerHertz * sweepFactor(sweep);
    sweep = nextSweep();
    return blend(input, network.process(input, warpedCutoff(magnitude(angle))), ramp[Wet]);
}

// As `tick` of each, lane by lane; the curves are the same in both.
Float4 StonedPhaser::tickSideBySide(StonedPhaser& a, StonedPhaser& b, Float4 inputs) noexcept
{
    a.ramp.step();
    b.ramp.step();
    const Float4 scales =
        sideBySide(a.ramp[CentreFrequency] * a.radiansPerHertz, b.ramp[CentreFrequency] * b.radiansPerHertz);
    const Float4 angles = scales * a.sweepFactor(sideBySide(a.sweep, b.sweep));
    const Float4 phases = sideBySide(a.lfo.advance(), b.lfo.advance()) +
                          stereo(-1.0f, 1.0f) * sideBySide(a.ramp[PhaseOffset], b.ramp[PhaseOffset]);
    const Float4 sweeps = a.sweepAt(phases, sideBySide(a.ramp[SweepWidth], b.ramp[SweepWidth]));
    // Stored only after the angles have used the old sweeps, as in tick.
    a.sweep = firstFrameOf(sweeps);
    b.sweep = secondFrameOf(sweeps);
    const Float4 wet = PhaserNetwork::processSideBySide(a.network, b.network, inputs, warpedCutoff(magnitude(angles)));
    return blend(inputs, wet, sideBySide(a.ramp[Wet], b.ramp[Wet]));
}

} // namespace KV::DSP

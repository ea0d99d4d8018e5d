/*
 * Delays a signal by a few milliseconds, sweeps that delay and feeds part of the result back, as a
 * flanger, a vibrato or a chorus. setParameter turns values into ramp targets and loopSettings,
 * and run uses both to work out a frame. Its lanes hold the loops of one or two choruses, so tick,
 * tickChannels and tickSideBySide share one algorithm. A change of voicing while sound runs goes
 * by way of silence: requestVoicing fades out, processControl swaps once the ramp has arrived, and
 * applyVoicing fades in again.
 */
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

struct Tuning {
    float baseDelaySeconds;
    float depthScale;
    float maxSmoothingHertz;
    float inputLevel;
};

const Tuning& tuningOf(ChorusFlangerTCSCF::Voicing voicing)
{
    // The rows must follow the order of Voicing's values, which index them.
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
    // With the normalisation, a feedback f reaches the loop as f / (1 + f), so the limit is set on
    // that share and then turned back into f. At 11,025 Hz the share is about 0.355 and f about
    // 0.55.
    const float share = fullFeedback / (1.0f + fullFeedback) * lift(lowestSafeRate) / lift(sampleRate);
    return share / (1.0f - share);
}

/// The rows of four vectors as columns.
[[gnu::always_inline]] inline std::array<Float4, 4> transposed(const std::array<Float4, 4>& rows) noexcept
{
    // With rows a, b, c and d, low01 is a0 b0 a1 b1 and low23 is c0 d0 c1 d1; their first halves
    // make the column a0 b0 c0 d0.
    const Float4 low01 = shuffled<0, 4, 1, 5>(rows[0], rows[1]);
    const Float4 low23 = shuffled<0, 4, 1, 5>(rows[2], rows[3]);
    const Float4 high01 = shuffled<2, 6, 3, 7>(rows[0], rows[1]);
    const Float4 high23 = shuffled<2, 6, 3, 7>(rows[2], rows[3]);
    return {shuffled<0, 1, 4, 5>(low01, low23), shuffled<2, 3, 6, 7>(low01, low23),
            shuffled<0, 1, 4, 5>(high01, high23), shuffled<2, 3, 6, 7>(high01, high23)};
}

/// std::clamp of each lane, NaN included.
[[gnu::always_inline]] inline Float4 clampedAsStd(Float4 values, Float4 lows, Float4 highs) noexcept
{
    // Each instruction gives its second operand unless the first is beyond it, as std::max and std::min do.
    return __builtin_ia32_minps(highs, __builtin_ia32_maxps(lows, values));
}

/// Value `Index` of each array, in the lanes of its loops (see `run`): one shuffle spreads it from its row of four.
template <std::size_t Index, std::size_t Count>
[[gnu::always_inline]] inline Float4 spread(const std::array<const std::array<float, 8>*, Count>& arrays) noexcept
{
    // Index 5 loads values 4 to 7 and repeats lane 1; with two arrays the first fills lanes 0 and
    // 1, the second 2 and 3.
    constexpr std::size_t row = Index / 4 * 4;
    constexpr int column = Index % 4;
    const auto rowOf = [&](std::size_t index) { return load4(&(*arrays[index])[row]); };
    if constexpr (Count == 1)
        return shuffled<column, column, column, column>(rowOf(0));
    else
        return shuffled<column, column, column + 4, column + 4>(rowOf(0), rowOf(1));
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
    loopSettings[HighPassStep] = radiansPerHertz * highPassHertz;
    loopSettings[LowPassStep] = radiansPerHertz * lowPassHertz;
    lfo.setSampleRate(sampleRate);
    ramp.setLength(RampLength::of(0.020000001f, sampleRate, maxBlockSize));

    loopSettings[MaxDelaySamples] = sampleRate * 0.05f;
    // The spare samples leave room for the four-point read around the longest delay. At 48,000 Hz
    // the line has 2,400 + 10.
    bufferLength = static_cast<int>(std::lround(loopSettings[MaxDelaySamples])) + 10;
    buffers.assign(2 * (bufferLength + repeatedSamples), 0.0f);
    writeIndex = 0;

    const double w = 2.0 * std::numbers::pi * toneHertz / sampleRate;
    // A steady input comes out at 0.54 times its level, as previousSum counts too: at 48,000 Hz, 2
    // * 0.1856 / (1 - 0.3127).
    loopSettings[ToneFeedback] = static_cast<float>((1.0 - w) / (1.0 + w));
    loopSettings[ToneGain] = static_cast<float>(0.54 * w / (1.0 + w));
    feedbackLimit = feedbackLimitAt(sampleRate);
    // Comes last, since it reads the sample rate, radiansPerHertz and feedbackLimit set above.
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
    state = Loops{};
    std::fill(buffers.begin(), buffers.end(), 0.0f);
    writeIndex = 0;
    // Both smoothers start at the target, so the delay doesn't glide there from an old position.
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
        channelOffsetShares = stereo(0.0f, 0.5f * value);
    // Rate, Sync and Depth all feed the sweep, so it is worked out again after any parameter.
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
    // Up to a third means Chorus, up to two thirds Vibrato, up to 1 Flanger: 0.5 gives Vibrato. A
    // value above 1 or NaN falls back to Chorus.
    Voicing wanted = Voicing::Chorus;
    if (value > third && value <= 1.0f)
        wanted = value <= 2.0f * third ? Voicing::Vibrato : Voicing::Flanger;
    if (wanted == requestedVoicing)
        return;
    requestedVoicing = wanted;
    if (isStopped())
        return applyVoicing();
    // The old voicing sounds on until its level has reached zero; a further request in the
    // meantime just replaces the one waiting.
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
    // Amount drives a different gain in each voicing: the feedback in Flanger, the subtraction of
    // tone in Vibrato, the tone level in Chorus.
    const float feedback = voicing == Voicing::Flanger ? std::min(amount * fullFeedback, feedbackLimit) : 0.04f;
    const float subtraction = voicing == Voicing::Vibrato ? amount * 1.85f : 1.0f;
    ramp.set(FeedbackGain, feedback);
    ramp.set(ToneLevel, voicing == Voicing::Chorus ? amount * 0.9f : 1.0f);
    ramp.set(ToneSubtraction, subtraction);
    // Lowers the wet signal as the feedback rises: 0.64 with a subtraction of 1 gives 1 / 1.64,
    // about 0.61.
    ramp.set(Normalisation, 1.0f / (subtraction * feedback + 1.0f));
}

void ChorusFlangerTCSCF::updateSweep() noexcept
{
    const Tuning& tuning = tuningOf(voicing);
    loopSettings[BaseDelaySamples] = sampleRate * tuning.baseDelaySeconds;
    depthFactor = tuning.depthScale * (values[Depth] * values[Depth]);
    smoothing = std::min(tuning.maxSmoothingHertz, static_cast<float>(lfo.getRate())) * radiansPerHertz;
}

inline float ChorusFlangerTCSCF::nextSweep() noexcept
{
    // A phase that climbs from below zero to above it and then drops back flips the square twice a
    // cycle: at zero and at the drop.
    const float phase = lfo.advance();
    // The signs differ where the exclusive or of the bits is negative.
    if (phase < lastPhase || (std::bit_cast<std::int32_t>(phase) ^ std::bit_cast<std::int32_t>(lastPhase)) < 0)
        square = -square;
    lastPhase = phase;
    smooth1 += (sweepTarget() - smooth1) * smoothing;
    smooth2 += (smooth1 - smooth2) * smoothing;
    return smooth2;
}

// Reads four neighbouring samples around the whole delay of each loop. The lines are written
// backwards, so a higher index is older, and `first` is one sample newer than the whole delay.
// Lanes without a loop repeat others to fill the vector.
template <std::size_t Count, std::size_t Channels>
[[gnu::always_inline]] inline std::array<Float4, 4>
ChorusFlangerTCSCF::readTaps(const std::array<ChorusFlangerTCSCF*, Count>& choruses, Int4 wholes) noexcept
{
    constexpr std::size_t loops = Count * Channels;
    std::array<Float4, 4> taps;
#pragma GCC unroll 4
    for (std::size_t lane = 0; lane < taps.size(); ++lane) {
        if (lane < loops) {
            ChorusFlangerTCSCF& chorus = *choruses[lane / Channels];
            // One subtraction is enough for the wrap, as the delay is shorter than the line: 2,400
            // + 66 - 1 = 2,465 becomes 55 in a line of 2,410.
            const int first = chorus.writeIndex + wholes[lane] - 1;
            taps[lane] = load4(chorus.line(lane % Channels) +
                               (first < chorus.bufferLength ? first : first - chorus.bufferLength));
        } else {
            taps[lane] = taps[lane % loops];
        }
    }
    return taps;
}

template <std::size_t Count, std::size_t Channels>
[[gnu::always_inline]] inline void
ChorusFlangerTCSCF::writeLoops(const std::array<ChorusFlangerTCSCF*, Count>& choruses, Float4 written) noexcept
{
#pragma GCC unroll 4
    for (std::size_t lane = 0; lane < Count * Channels; ++lane) {
        ChorusFlangerTCSCF& chorus = *choruses[lane / Channels];
        float* const line = chorus.line(lane % Channels);
        line[chorus.writeIndex] = written[lane];
        // The line's first samples are repeated past its end, so that a read of four may run over
        // the end without a wrap.
        if (chorus.writeIndex < repeatedSamples)
            line[chorus.writeIndex + chorus.bufferLength] = written[lane];
    }
}

// Works out one frame for up to four loops. The delayed sound is read before this frame is
// written, joined with the direct sound, filtered together with the tone and written back to the
// lines.
template <std::size_t Count, std::size_t Channels>
[[gnu::always_inline]] inline ChorusFlangerTCSCF::Frames
ChorusFlangerTCSCF::run(const std::array<ChorusFlangerTCSCF*, Count>& choruses, Float4 inputSums,
                        Float4 delayOffsetShares) noexcept
{
    constexpr float denormalGuard = 1e-20f;
    // One chorus with one or two loops, or two with two each, whose values then fill a frame each.
    static_assert(Channels <= 2 && (Count == 1 || (Count == 2 && Channels == 2)));
    // A value of each chorus, in the lanes of its loops.
    const auto inLanes = [](const std::array<float, Count>& values) {
        if constexpr (Count == 1)
            return broadcast(values[0]);
        else
            return sideBySide(values[0], values[1]);
    };
    std::array<const std::array<float, 8>*, Count> ramps;
    std::array<const std::array<float, 8>*, Count> settings;
    const auto loopState = [&](Stereo Loops::*member) {
        if constexpr (Count == 1)
            return choruses[0]->state.*member;
        else
            return sideBySide(choruses[0]->state.*member, choruses[1]->state.*member);
    };

    std::array<float, Count> sweeps;
#pragma GCC unroll 2
    for (std::size_t index = 0; index < Count; ++index) {
        choruses[index]->ramp.step();
        sweeps[index] = choruses[index]->nextSweep();
        ramps[index] = &choruses[index]->ramp.values();
        settings[index] = &choruses[index]->loopSettings;
    }
    const Float4 level = spread<OutputLevel>(ramps);
    // The guard keeps the filters' states from decaying into denormal numbers, which are slow.
    const Float4 sum = inputSums * spread<InputLevel>(ramps) * level + everyLane(denormalGuard);
    const Float4 toneState = (sum + loopState(&Loops::previousSum)) * spread<ToneGain>(settings) +
                             loopState(&Loops::tone) * spread<ToneFeedback>(settings);
    const Float4 tone = toneState * spread<ToneLevel>(ramps);
    const Float4 direct = sum - tone * spread<ToneSubtraction>(ramps);

    // An offset share is a part of the base delay: 0.25 of 66.72 samples adds 16.68.
    const Float4 delays =
        clampedAsStd(spread<BaseDelaySamples>(settings) * (inLanes(sweeps) + everyLane(1.0f) + delayOffsetShares),
                     everyLane(1.0f), spread<MaxDelaySamples>(settings));
    const Int4 wholes = truncated(delays);
    const Float4 wet =
        (lagrange(transposed(readTaps<Count, Channels>(choruses, wholes)), delays - toFloat(wholes)) + direct) *
        spread<Normalisation>(ramps);

    Float4 highPass = loopState(&Loops::highPass);
    Float4 lowPass = loopState(&Loops::lowPass);
    // Each state follows the lows of its input and is subtracted from it, so both stages let the
    // highs through, lowPass's too.
    const Float4 high = wet * spread<FeedbackGain>(ramps) - highPass;
    highPass += high * spread<HighPassStep>(settings);
    const Float4 filtered = high + tone - lowPass;
    lowPass += filtered * spread<LowPassStep>(settings);
    const Float4 written = everyLane(writeGain) * filtered;
    writeLoops<Count, Channels>(choruses, written);
    const auto store = [&](Stereo Loops::*member, Float4 values) {
        if constexpr (Count == 1) {
            choruses[0]->state.*member = values;
        } else {
            choruses[0]->state.*member = firstFrameOf(values);
            choruses[1]->state.*member = secondFrameOf(values);
        }
    };
    store(&Loops::previousSum, sum);
    store(&Loops::tone, toneState);
    store(&Loops::highPass, highPass);
    store(&Loops::lowPass, lowPass);
    // Backwards, as readTaps expects, and after both lines have been written at the shared index.
    for (ChorusFlangerTCSCF* chorus : choruses)
        chorus->writeIndex = (chorus->writeIndex == 0 ? chorus->bufferLength : chorus->writeIndex) - 1;
    return {sum, direct, wet, level};
}

Stereo ChorusFlangerTCSCF::tick(Stereo input) noexcept
{
    const Frames frames =
        run<1, 1>(std::array{this}, broadcast(input[Left] + input[Right]), broadcast(channelOffsetShares[Right]));
    const float wet = frames.wet[0];
    const float level = frames.level[0];
    // Spread 0 puts the wet sound on both sides, 1 the direct sound on the right, and 2 twice the
    // direct less the wet, which turns the sign of the delayed part. At level 0 nothing sounds,
    // since sum already carries the level.
    return stereo(wet, wet + ramp[RightSpread] * (frames.direct[0] - wet)) * level +
           (1.0f - level * level) * frames.sum[0];
}

Stereo ChorusFlangerTCSCF::tickChannels(Stereo input) noexcept
{
    // Doubled to match tick, where equal channels add up to twice one.
    return leftOutputs(run<1, 2>(std::array{this}, input + input, channelOffsetShares));
}

Float4 ChorusFlangerTCSCF::tickSideBySide(ChorusFlangerTCSCF& a, ChorusFlangerTCSCF& b, Float4 inputs) noexcept
{
    // Lanes 0 and 1 are a's loops, 2 and 3 b's. They must be two objects, since run steps each
    // one.
    return leftOutputs(
        run<2, 2>(std::array{&a, &b}, inputs + inputs, sideBySide(a.channelOffsetShares, b.channelOffsetShares)));
}

} // namespace KV::DSP

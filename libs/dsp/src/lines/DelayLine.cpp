/*
 * Delays a stereo signal through one of two paths, chosen by `kind`: a plain one, or a clocked
 * memory whose speed sets the delay and whose input is first compressed, taped, or clipped and
 * smoothed. On the way out, finishFetch() applies the output gain, the channel swap and the bypass
 * blend. Where a frame is read before its successor is written, the write position is held first,
 * because the read moves it on. The side-by-side functions do this work for several lines at once
 * and count on the lines of a pair being of one kind. prepare() has to come first, since
 * coefficients and cell counts depend on the sample rate.
 */
#include <dsp/lines/DelayLine.h>

#include <algorithm>

namespace KV::DSP {
namespace {

using Reader = ClockedBuffer::Reader;

constexpr double rampSeconds = 0.08;
/// Full depth changes the clock by this fraction.
constexpr float clockSwing = 0.1f;

// One row of the table that setBucketType() indexes. `quality` goes to both the compressor and the
// expander, so the two ends of the line stay matched.
struct BucketType {
    int quality;
    /// The chip holds this many seconds at the sample rate.
    double cellFactor;
    Reader reader;
};

// At 48 kHz a factor of 0.125 gives 6000 cells. A delay of 12000 samples then runs them at 6000 /
// 12000 = 0.5 cells a sample, while 0.25 doubles both the cells and the speed for the same delay.
constexpr BucketType bucketTypes[] = {
    {3, 0.125, Reader::Linear},
    {2, 0.125, Reader::Linear},
    {1, 0.25, Reader::Linear},
    {0, 0.25, Reader::Cubic},
};

// The fraction is dropped: 1.5 ms at 44.1 kHz is 66.15 samples, and gives 66.
double wholeSamples(double milliseconds, double sampleRate)
{
    return std::trunc(sampleRate * milliseconds * 0.001);
}

} // namespace

// The plain and the clocked path share one block, so it has the size of the larger need and not of
// the sum. The plain path needs two channels of the longest delay, which is the full delay, half
// the offset range and twice the modulation range (the factor 2000 also turns seconds into
// milliseconds), plus a margin for interpolation.
std::size_t DelayLine::storageSize(double sampleRate) noexcept
{
    constexpr double longestMs = maxDelayMs + offsetRangeMs / 2.0 + 2000.0 * PlainPath::modulationRangeSeconds;
    constexpr std::size_t interpolationReach = 16;
    const auto perChannel = static_cast<std::size_t>(wholeSamples(longestMs, sampleRate)) + interpolationReach;
    return std::max(2 * perChannel, ClockedPath::storageSize(sampleRate));
}

// The sample rate is stored first because the setters called below read it again from the member.
// The delays end at zero, so setDelay() has to be called again afterwards.
void DelayLine::prepare(double newSampleRate, std::span<float> storage) noexcept
{
    sampleRate = newSampleRate;
    maxDelaySamples = wholeSamples(maxDelayMs, sampleRate);
    offsetRangeSamples = wholeSamples(offsetRangeMs, sampleRate);
    for (LinearRamp<float>* ramp : {&bypassFade, &gain, &level, &stereoModMix})
        ramp->setLength(sampleRate * rampSeconds);
    // Both paths are given the same cells. That works because only the path of the current kind is
    // read and written, and setKind() resets the path it switches to.
    plain.prepare(sampleRate, storage);
    clocked.prepare(sampleRate, storage);
    tape.prepare(static_cast<float>(sampleRate));
    setBucketType(bucketType);
    setDigitalQuality(digitalQuality);
    setKind(kind);
    setDelay(0.0, 0.0);
}

// Only the path in use is reset; the other one is reset when setKind() selects it.
void DelayLine::reset() noexcept
{
    if (kind == LineKind::Plain)
        plain.reset();
    else
        clocked.reset();
    compressor.clear();
    expander.clear();
    tape.clear();
    digitalClipper.clear();
    digitalSmoothed = lastInput = Stereo{};
    // `stereoModMix` is not among these, so a ramp of it that has begun runs on through a reset.
    for (LinearRamp<float>* ramp : {&bypassFade, &gain, &level})
        ramp->complete();
    updateRampState();
}

// The offset pushes the two channels apart by half each. With a longest delay of 48000 samples, an
// offset range of 4800, a position of 0.5 and an offset of 1, the channels get 26400 and 21600.
// Near position 0 the shorter one stops at 0. Both paths are told, so a later change of kind finds
// the delays in place.
void DelayLine::setDelay(double position, double offset) noexcept
{
    const double base = maxDelaySamples * position;
    const double half = offsetRangeSamples * (offset * 0.5);
    delays = Double2{std::max(base + half, 0.0), std::max(base - half, 0.0)};
    plain.setDelays(delays);
    clocked.setDelays(delays);
}

// `kind` is assigned first because each later step reads it. The reset comes last: it snaps the
// clock fade that updateClock() has just started, so the new cell count takes over at the next
// read with no fade-out of the old sound.
void DelayLine::setKind(LineKind newKind) noexcept
{
    kind = newKind;
    setStereoMod(kind, settingsOf(kind).stereoMod);
    updateClock();
    updateDepth();
    reset();
}

// The clocked path takes the new reader at once, but the cell count only when its fade has reached
// zero. A plain line has no clock and changes nothing here.
void DelayLine::updateClock() noexcept
{
    const DigitalQuality& digital = digitalQualities[digitalQuality];
    if (kind == LineKind::Bucket)
        clocked.setMemory(sampleRate * bucketTypes[bucketType].cellFactor, bucketTypes[bucketType].reader);
    else if (kind == LineKind::Tape)
        clocked.setMemory(sampleRate, Reader::Cubic);
    else if (kind == LineKind::Digital)
        clocked.setMemory(sampleRate * digital.cellFactor,
                          digital.readsNearestCell ? Reader::NearestCell : Reader::Cubic);
}

void DelayLine::setBypassed(bool on) noexcept
{
    bypassed = on;
    bypassFade.start(on ? 1.0f : 0.0f);
    updateRampState();
}

// The plain path keeps a depth of its own, so it is told even while another kind is selected.
void DelayLine::setDepth(LineKind of, float value) noexcept
{
    settingsOf(of).depth = value;
    if (of == LineKind::Plain)
        plain.setDepth(value);
    updateDepth();
}

void DelayLine::updateDepth() noexcept
{
    depth = settingsOf(kind).depth;
}

// The setting is noted for the kind given, but the mix moves only if that kind is the current one.
// Tape never starts this ramp.
void DelayLine::setStereoMod(LineKind of, bool on) noexcept
{
    settingsOf(of).stereoMod = on;
    if (of == kind && kind != LineKind::Tape)
        stereoModMix.start(on ? 1.0f : 0.0f);
}

// `type` indexes the table directly and must be 0 to 3. The clock is left alone for other kinds,
// whose cell count it would overwrite.
void DelayLine::setBucketType(int type) noexcept
{
    bucketType = type;
    compressor.setQuality(bucketTypes[type].quality, sampleRate);
    expander.setQuality(bucketTypes[type].quality, sampleRate);
    if (kind == LineKind::Bucket)
        updateClock();
}

// The smoothing runs from 1000 Hz at 0 to 10000 Hz at 1. At 48 kHz, 1000 Hz gives exp(-0.131),
// about 0.877.
void DelayLine::setDigitalQuality(int quality) noexcept
{
    digitalQuality = quality;
    const double cutoff = 1000.0 + 9000.0 * digitalQualities[quality].smoothing;
    digitalCoefficient = static_cast<float>(std::exp(-2.0 * std::numbers::pi * cutoff / sampleRate));
    if (kind == LineKind::Digital)
        updateClock();
}

// The bump grows with the cube of the age, so it stays small for long: 62.5 at an age of 0.5, but
// 500 at 1.
void DelayLine::setTapeAge(float age) noexcept
{
    tape.setAge(age);
    tapeWriteNoise = age * 0.25f;
    tapeBump = 500.0f * age * age * age;
}

void DelayLine::stepRamps() noexcept
{
    gain.step();
    level.step();
    // When the step returns true under bypass, the line is emptied, so that old sound does not
    // return when bypass ends. reset() also zeroes `lastInput`, hence the copy carried across it.
    if (bypassFade.step() && bypassed) {
        const Stereo passing = lastInput;
        reset();
        lastInput = passing;
    }
    updateRampState();
}

// Plain lines do not come here, as both callers branch off first; whatever is neither bucket nor
// tape is treated as digital.
inline Stereo DelayLine::withCharacter(Stereo input, const LineModulation& modulation) noexcept
{
    if (kind == LineKind::Bucket)
        return compressor.process(input);
    if (kind == LineKind::Tape)
        return tape.process(withTapeNoise(input, modulation));
    return digitalSmoothed = approach(digitalSmoothed, digitalClipper.process(input), digitalCoefficient);
}

// While the bypass fade runs, the input sinks as the fade's value rises, so less and less enters
// the line.
void DelayLine::store(Stereo input, const LineModulation& modulation) noexcept
{
    if (bypassFade.isRunning())
        input *= 1.0f - bypassFade.value();
    if (kind == LineKind::Plain)
        plain.write(input);
    else
        clocked.write(withCharacter(input, modulation));
}

// Only the first line's kind is tested, and anything but tape goes to the compressors, so both
// lines must be tape or both bucket. The held inputs are used as they are: no tape noise is added
// and `lastInput` is not set.
void DelayLine::writeSideBySide(DelayLine& first, const HeldWrite& firstWrite, DelayLine& second,
                                const HeldWrite& secondWrite) noexcept
{
    const Float4 inputs = sideBySide(firstWrite.input, secondWrite.input);
    const Float4 recorded = first.kind == LineKind::Tape
                                ? TapeChannel::processSideBySide(first.tape, second.tape, inputs)
                                : BucketCompressor::processSideBySide(first.compressor, second.compressor, inputs);
    ClockedPath::writeSideBySide(first.clocked, firstWrite.path, second.clocked, secondWrite.path, recorded);
}

// One test of the first line's kind decides for all four, which must therefore agree.
void DelayLine::writeTwoPairsSideBySide(DelayLine& first, const HeldWrite& firstWrite, DelayLine& second,
                                        const HeldWrite& secondWrite, DelayLine& third, const HeldWrite& thirdWrite,
                                        DelayLine& fourth, const HeldWrite& fourthWrite) noexcept
{
    const Float4 inputs = sideBySide(firstWrite.input, secondWrite.input);
    const Float4 otherInputs = sideBySide(thirdWrite.input, fourthWrite.input);
    const auto [recorded, otherRecorded] =
        first.kind == LineKind::Tape
            ? TapeChannel::processTwoPairsSideBySide(first.tape, second.tape, inputs, third.tape, fourth.tape,
                                                     otherInputs)
            : BucketCompressor::processTwoPairsSideBySide(first.compressor, second.compressor, inputs, third.compressor,
                                                          fourth.compressor, otherInputs);
    ClockedPath::writeSideBySide(first.clocked, firstWrite.path, second.clocked, secondWrite.path, recorded);
    ClockedPath::writeSideBySide(third.clocked, thirdWrite.path, fourth.clocked, fourthWrite.path, otherRecorded);
}

// Does the digital branch of withCharacter() for two lines. The clippers run together, while each
// line smooths with its own state and coefficient.
void DelayLine::clipSideBySide(DelayLine& first, Stereo firstInput, DelayLine& second, Stereo secondInput) noexcept
{
    first.lastInput = firstInput;
    second.lastInput = secondInput;
    const Float4 clipped = SineSeriesClipper::processSideBySide(first.digitalClipper, second.digitalClipper,
                                                                sideBySide(firstInput, secondInput));
    const auto smooth = [](DelayLine& line, Stereo input) {
        return line.digitalSmoothed = approach(line.digitalSmoothed, input, line.digitalCoefficient);
    };
    ClockedPath::writeSideBySide(
        first.clocked, second.clocked,
        sideBySide(smooth(first, firstFrameOf(clipped)), smooth(second, secondFrameOf(clipped))));
}

// For tape this pulls the read head back: at an age of 1, a bump of 1 and a speed of 4 or more it
// is 2 * 500 * 1 * 4 = 4000 cells, which the ring's spare cells have room for. Without the limit
// on the speed, a short delay would reach beyond them.
inline double DelayLine::extraCells(float bump) const noexcept
{
    return kind == LineKind::Tape ? 2.0 * tapeBump * bump * std::min(clocked.leftSpeed(), 4.0) : 1.0;
}

// These factors multiply the clock speed, so the delay moves the opposite way. At a depth of 1, a
// sway of 1 gives 1.1 and one of -1 gives 0.9; a depth of 0 leaves the clock steady.
inline Stereo DelayLine::clockFactors(Stereo sway) noexcept
{
    return sway * depth * everyLane(clockSwing) + everyLane(1.0f);
}

inline Stereo DelayLine::readClocked(Stereo sway, float bump) noexcept
{
    const double extra = extraCells(bump);
    return clocked.read(clockFactors(sway), extra);
}

// Advances the mix ramp, so it must run once per line and sample. At a mix of 0 both channels
// follow the first modulation; at 1 the second channel follows its own.
[[gnu::always_inline]] inline Stereo DelayLine::nextSway(const LineModulation& modulation) noexcept
{
    stereoModMix.step();
    return stereo(modulation.first, blend(modulation.first, modulation.second, stereoModMix.value()));
}

[[gnu::always_inline]] inline Stereo DelayLine::fetchUnexpanded(const LineModulation& modulation) noexcept
{
    return readClocked(nextSway(modulation), modulation.bump);
}

// The dry frame is blended in after the output gain and the swap, so neither touches it; it is
// scaled by `gain` instead.
[[gnu::always_inline]] inline Stereo DelayLine::finishFetch(Stereo output) const noexcept
{
    output *= outputGain;
    if (swapped)
        output = swapChannels(output);
    return bypassFade.isRunning() ? blend(output, gain.value() * lastInput, bypassFade.value()) : output;
}

Stereo DelayLine::fetchPlain(const LineModulation& modulation) noexcept
{
    return finishFetch(plain.read(nextSway(modulation)));
}

// Reads the clocked path whatever the kind, so a plain line has to use fetchPlain().
Stereo DelayLine::fetch(const LineModulation& modulation) noexcept
{
    const Stereo output = fetchUnexpanded(modulation);
    return finishFetch(kind == LineKind::Bucket ? expander.process(output) : output);
}

DelayLine::EarlyRead DelayLine::readBeforeWrite(const LineModulation& modulation) noexcept
{
    // Taken before the read, which advances the heads and works out a new write cutoff. The later
    // write has to use the earlier ones.
    const ClockedPath::HeldWrite path = clocked.holdWrite();
    return {kind == LineKind::Plain ? finishFetch(plain.readBeforeWrite(nextSway(modulation))) : fetch(modulation),
            path};
}

// `lastInput` changes only now, so the bypass blend in the read before used the previous frame.
// Unlike store(), this does not scale the input by the bypass fade.
void DelayLine::writeAfterRead(Stereo input, const LineModulation& modulation, const EarlyRead& read) noexcept
{
    lastInput = input;
    if (kind == LineKind::Plain)
        plain.writeAfterRead(input);
    else
        clocked.write(withCharacter(input, modulation), read.path);
}

[[gnu::always_inline]] inline std::array<Stereo, 2>
DelayLine::readClockedSideBySide(DelayLine& first, const LineModulation& firstModulation, DelayLine& second,
                                 const LineModulation& secondModulation) noexcept
{
    // The clocked reads too, whose cell filters then run side by side.
    const Stereo firstFactors = first.clockFactors(first.nextSway(firstModulation));
    const Stereo secondFactors = second.clockFactors(second.nextSway(secondModulation));
    return ClockedPath::readSideBySide(first.clocked, firstFactors, first.extraCells(firstModulation.bump),
                                       second.clocked, secondFactors, second.extraCells(secondModulation.bump));
}

// The first line's kind decides for both whether the expanders run, and neither may be plain, as
// only the clocked paths are read.
std::array<Stereo, 2> DelayLine::readSideBySide(DelayLine& first, const LineModulation& firstModulation,
                                                DelayLine& second, const LineModulation& secondModulation) noexcept
{
    const auto [firstOutput, secondOutput] = readClockedSideBySide(first, firstModulation, second, secondModulation);
    if (first.kind != LineKind::Bucket)
        return {first.finishFetch(firstOutput), second.finishFetch(secondOutput)};
    const Float4 expanded =
        BucketExpander::processSideBySide(first.expander, second.expander, sideBySide(firstOutput, secondOutput));
    return {first.finishFetch(firstFrameOf(expanded)), second.finishFetch(secondFrameOf(expanded))};
}

std::array<Stereo, 6>
DelayLine::readThreePairsSideBySide(const std::array<DelayLine*, 6>& lines,
                                    const std::array<const LineModulation*, 6>& modulations) noexcept
{
    constexpr std::size_t pairs = 3;
    std::array<Stereo, 6> outputs;
#pragma GCC unroll 4
    for (std::size_t pair = 0; pair < pairs; ++pair) {
        const std::size_t first = 2 * pair;
        const auto [firstOutput, secondOutput] =
            readClockedSideBySide(*lines[first], *modulations[first], *lines[first + 1], *modulations[first + 1]);
        outputs[first] = firstOutput;
        outputs[first + 1] = secondOutput;
    }
    const auto bucket = [&](std::size_t pair) { return lines[2 * pair]->kind == LineKind::Bucket; };
    const auto inputsOf = [&](std::size_t pair) { return sideBySide(outputs[2 * pair], outputs[2 * pair + 1]); };
    const auto take = [&](std::size_t pair, Float4 expanded) {
        outputs[2 * pair] = firstFrameOf(expanded);
        outputs[2 * pair + 1] = secondFrameOf(expanded);
    };
    // With three bucket pairs all six expanders run in one call; otherwise each bucket pair is
    // expanded alone and the other outputs stay as read.
    if (bucket(0) && bucket(1) && bucket(2)) {
        const std::array<Float4, pairs> expanded = BucketExpander::processPairsSideBySide<pairs>(
            {&lines[0]->expander, &lines[1]->expander, &lines[2]->expander, &lines[3]->expander, &lines[4]->expander,
             &lines[5]->expander},
            {inputsOf(0), inputsOf(1), inputsOf(2)});
        for (std::size_t pair = 0; pair < pairs; ++pair)
            take(pair, expanded[pair]);
    } else {
        for (std::size_t pair = 0; pair < pairs; ++pair) {
            if (bucket(pair))
                take(pair, BucketExpander::processSideBySide(lines[2 * pair]->expander, lines[2 * pair + 1]->expander,
                                                             inputsOf(pair)));
        }
    }
#pragma GCC unroll 6
    for (std::size_t line = 0; line < outputs.size(); ++line)
        outputs[line] = lines[line]->finishFetch(outputs[line]);
    return outputs;
}

// Both write positions are held before either line is read, for the same reason as in
// readBeforeWrite().
void DelayLine::readBeforeWriteSideBySide(DelayLine& first, const LineModulation& firstModulation, EarlyRead& firstRead,
                                          DelayLine& second, const LineModulation& secondModulation,
                                          EarlyRead& secondRead) noexcept
{
    firstRead.path = first.clocked.holdWrite();
    secondRead.path = second.clocked.holdWrite();
    const auto [firstOutput, secondOutput] = readSideBySide(first, firstModulation, second, secondModulation);
    firstRead.output = firstOutput;
    secondRead.output = secondOutput;
}

} // namespace KV::DSP

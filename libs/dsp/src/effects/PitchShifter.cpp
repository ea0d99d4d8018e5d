#include <dsp/effects/PitchShifter.h>

namespace KV::DSP {
namespace {

constexpr float maxShiftSemitones = 13.0f;
constexpr float longestReleaseSeconds = 5.0f;
/// How far ahead of a tap its buffer is prefetched: the next cache line.
constexpr int prefetchDistance = 16;

/// The values of the parameters from GrainLength to TransientSensitivity.
constexpr float modeRows[3][11] = {
    {0.47f, 0.9f, 0.06f, 0.5f, 0.07f, 0.01f, 0.72f, 0.1f, 0.11f, 0.5f, 0.16f},
    {0.47f, 0.9f, 0.06f, 0.5f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
    {0.25f, 1.0f, 1.0f, 1.0f, 0.02f, 0.0f, 0.66f, 0.5f, 0.06f, 0.03f, 1.0f},
};

} // namespace

bool PitchShifter::initialize()
{
    ramps = {};
    return true;
}

bool PitchShifter::prepare(float newSampleRate, int maxBlockSize)
{
    sampleRate = newSampleRate;
    millisecondsBehind = -1000.0 / sampleRate;
    ramps.setLength(RampLength::of(0.04f, sampleRate, maxBlockSize));
    bufferSize = std::max(static_cast<int>(sampleRate * 0.5f), 1);
    for (std::vector<float>& buffer : buffers)
        buffer.assign(bufferSize + 1 + prefetchDistance, 0.0f);
    newest = 0;
    detector.prepare(sampleRate);
    rumbleFilter.setCutoff(5.0, 1.0f, sampleRate);
    rumbleFilter.setDamping(2.0f);
    updateGrains();
    return true;
}

void PitchShifter::startProcessing()
{
    ramps.snap();
    StereoCore::startProcessing();
}

void PitchShifter::reset()
{
    for (std::vector<float>& buffer : buffers)
        std::fill(buffer.begin(), buffer.end(), 0.0f);
    rumbleFilter.clear();
    detector.clearFilters();
    grains.restart();
}

void PitchShifter::setParameter(unsigned index, float value)
{
    if (index >= ParameterCount)
        return;
    values[index] = value;
    if (index <= FineRight) {
        shiftParts[index] = index <= CoarseRight ? 24.0f * value - 12.0f : 200.0f * value - 100.0f;
        updateShifts();
    } else if (index == Mix) {
        ramps.set(MixLane, value);
    } else if (index == WindowSlope) {
        ramps.set(SlopeLane, 1.0f - value * value * value * value);
    } else if (index == WindowShape) {
        ramps.set(ShapeLane, value);
        updateGainCorrections();
    } else if (index == Mode) {
        applyMode(value);
    } else {
        if (index == TransientSensitivity)
            ramps.set(SensitivityLane, value);
        updateGrains();
    }
    if (isStopped())
        ramps.snap();
}

void PitchShifter::applyMode(float value)
{
    unsigned index = GrainLength;
    for (const float setting : modeRows[value <= 0.333333343f ? 0 : value <= 0.666666687f ? 1 : 2])
        setParameter(index++, setting);
}

void PitchShifter::updateShifts() noexcept
{
    const auto total = [&](Parameter coarse, Parameter fine) {
        const float sum = shiftParts[Coarse] + shiftParts[coarse] + (shiftParts[Fine] + shiftParts[fine]) * 0.01f;
        return std::clamp(sum, -maxShiftSemitones, maxShiftSemitones);
    };
    semitones = {total(CoarseLeft, FineLeft), total(CoarseRight, FineRight)};
    grains.setShifts(semitones[Left], semitones[Right]);
    updateGainCorrections();
}

// Without a shift both taps read the same signal, and sine windows then add up to 3 dB too much.
void PitchShifter::updateGainCorrections() noexcept
{
    const float correction = (std::abs(2.0f * ramps.pendingValue(ShapeLane) - 1.0f) - 1.0f) * 0.292876303f + 1.0f;
    ramps.set(LeftGainLane, semitones[Left] != 0.0f ? 1.0f : correction);
    ramps.set(RightGainLane, semitones[Right] != 0.0f ? 1.0f : correction);
}

void PitchShifter::updateGrains() noexcept
{
    const float shortest = sampleRate * 0.01f;
    const float longest = sampleRate * 0.5f;
    grains.configure({.minLength = shortest,
                      .maxLength = longest,
                      .baseLength = (longest - shortest) * (values[GrainLength] * values[GrainLength]) + shortest,
                      .lengthTracking = values[LengthTracking],
                      .lengthSmoothing = 0.5f * values[LengthSmoothing],
                      .randomBase = 7.0f * values[RandomBase] + 1.0f,
                      .randomFloor = values[RandomFloor],
                      .randomAmount = values[RandomAmount],
                      .followsTransients = values[TransientSensitivity] > 0.0f});
    detector.setRelease(values[EnvelopeRelease] * longestReleaseSeconds,
                        values[TransientRelease] * longestReleaseSeconds, sampleRate);
}

inline void PitchShifter::write(Stereo input) noexcept
{
    newest = newest + 1 < bufferSize ? newest + 1 : 0;
    for (const Channel channel : bothChannels) {
        buffers[channel][newest] = input[channel];
        // The copy of the first sample changes with it alone.
        if (newest == 0)
            buffers[channel][bufferSize] = input[channel];
    }
}

/// The places of both taps in both channels, brought into the buffers. One addition at most nearly always does it;
/// the loops take the rest.
[[gnu::always_inline]] inline std::array<Double2, 2> PitchShifter::positions() const noexcept
{
    const double size = bufferSize;
    const auto& offsets = grains.lanes().offset;
    const std::array<Double2, 2> unwrapped{newest + offsets[0], newest + offsets[1]};
    // A sum with an integer is never -0, so adding 0 where a position is not below the buffers leaves it as it is.
    const auto once = [&](Double2 position) {
        const __m128d below = _mm_cmplt_pd(position, _mm_setzero_pd());
        return Double2(_mm_add_pd(position, _mm_and_pd(below, _mm_set1_pd(size))));
    };
    const std::array<Double2, 2> wrapped{once(unwrapped[0]), once(unwrapped[1])};
    const auto inside = [&](Double2 position) {
        return _mm_and_pd(std::bit_cast<__m128d>(position >= 0.0), std::bit_cast<__m128d>(position < size));
    };
    if (_mm_movemask_pd(_mm_and_pd(inside(wrapped[0]), inside(wrapped[1]))) == 0b11)
        return wrapped;
    const auto loop = [&](double position) {
        while (position < 0.0)
            position += size;
        while (position >= size)
            position -= size;
        return position;
    };
    return {Double2{loop(unwrapped[0][Left]), loop(unwrapped[0][Right])},
            Double2{loop(unwrapped[1][Left]), loop(unwrapped[1][Right])}};
}

/// Lanes: the first tap left and right, the second tap left and right.
[[gnu::always_inline]] inline Float4 PitchShifter::read() const noexcept
{
    const auto [firstPosition, secondPosition] = positions();
    const Int2 firstIndex = truncated(firstPosition);
    const Int2 secondIndex = truncated(secondPosition);
    const float* left = buffers[Left].data();
    const float* right = buffers[Right].data();
    // The taps move forward through the buffers, and the grains of several shifters make more streams than the
    // processor's own prefetcher follows: ask for the next cache line. The buffers have room for it past their end. A
    // tap moves little more than two samples a tick, so asking every fourth tick still meets every line.
    if ((newest & 3) == 0) {
        __builtin_prefetch(&left[firstIndex[Left] + prefetchDistance]);
        __builtin_prefetch(&right[firstIndex[Right] + prefetchDistance]);
        __builtin_prefetch(&left[secondIndex[Left] + prefetchDistance]);
        __builtin_prefetch(&right[secondIndex[Right] + prefetchDistance]);
    }
    const Neighbours samples = neighboursAt(&left[firstIndex[Left]], &right[firstIndex[Right]],
                                            &left[secondIndex[Left]], &right[secondIndex[Right]]);
    using Float2 = float __attribute__((vector_size(8)));
    const auto fractionsOf = [](Double2 positions, Int2 indices) {
        return __builtin_convertvector(positions - toDouble(indices), Float2);
    };
    const Float4 fractions = __builtin_shufflevector(fractionsOf(firstPosition, firstIndex),
                                                     fractionsOf(secondPosition, secondIndex), 0, 1, 2, 3);
    return samples.first + (samples.next - samples.first) * fractions;
}

/// Lanes: the first tap left and right, the second tap left and right.
inline Float4 PitchShifter::windowPhases() const noexcept
{
    const GrainScheduler::Lanes& taps = grains.lanes();
    const Float4 counter = toFloat(taps.counter);
    const Float4 fadeIn = toFloat(taps.fadeIn);
    const Float4 fadeOut = toFloat(taps.fadeOut);

    // A part without length divides by zero, which atMost turns into its limit: the part is finished.
    const float stretch = ramps[SlopeLane] + 1.0f;
    const Float4 rising = atMost(counter / (stretch * fadeIn), everyLane(0.5f));
    const Float4 falling = atMost((counter - fadeIn) / (stretch * fadeOut), everyLane(1.0f)) + everyLane(0.5f);
    return counter <= fadeIn ? rising : falling;
}

Stereo PitchShifter::tick(Stereo input) noexcept
{
    ramps.step();
    write(input);
    grains.advance(detector.process(input) * ramps[SensitivityLane]);

    const Float4 windowPositions = GrainWindow::positionsAt(windowPhases());
    if (ramps[ShapeLane] != chosenShape) {
        chosenShape = ramps[ShapeLane];
        tables = window->choose(chosenShape);
    }
    const Float4 windowed = read() * window->at(windowPositions, tables);
    // The windows are tables larger than the processor's nearest caches, and each tap moves through its own: ask for
    // where it will be two samples on, at the pace of the last one. A guess that misses costs nothing but the time.
    window->prefetch(windowPositions + (windowPositions - lastWindowPositions) * 2.0f, tables);
    lastWindowPositions = windowPositions;
    const Stereo wet = rumbleFilter.highPass(windowed + shuffled<2, 3, 0, 1>(windowed));
    return blend(input, wet * stereo(ramps[LeftGainLane], ramps[RightGainLane]), ramps[MixLane]);
}

} // namespace KV::DSP

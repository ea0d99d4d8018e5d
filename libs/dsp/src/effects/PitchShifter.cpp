#include <dsp/effects/PitchShifter.h>

#include <dsp/primitives/WideVectors.h>

#include <immintrin.h>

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
    bufferSizes = Double4{} + bufferSize;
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
    const Double4& offsets = grains.lanes().offset;
    const Double2 sizes = __builtin_shufflevector(bufferSizes, bufferSizes, 0, 1);
    const std::array<Double2, 2> unwrapped{newest + __builtin_shufflevector(offsets, offsets, 0, 1),
                                           newest + __builtin_shufflevector(offsets, offsets, 2, 3)};
    // A sum with an integer is never -0, so adding 0 where a position is not below the buffers leaves it as it is.
    const auto once = [&](Double2 position) {
        const __m128d below = _mm_cmplt_pd(position, _mm_setzero_pd());
        return Double2(_mm_add_pd(position, _mm_and_pd(below, sizes)));
    };
    const std::array<Double2, 2> wrappedOnce{once(unwrapped[0]), once(unwrapped[1])};
    // Every position is inside when the lower of each pair is not below the buffers and the higher not past them.
    const __m128d lowest = _mm_min_pd(wrappedOnce[0], wrappedOnce[1]);
    const __m128d highest = _mm_max_pd(wrappedOnce[0], wrappedOnce[1]);
    const __m128d inside = _mm_and_pd(_mm_cmpge_pd(lowest, _mm_setzero_pd()), _mm_cmplt_pd(highest, sizes));
    if (_mm_movemask_pd(inside) == 0b11)
        return wrappedOnce;
    return {Double2{wrapped(unwrapped[0][Left]), wrapped(unwrapped[0][Right])},
            Double2{wrapped(unwrapped[1][Left]), wrapped(unwrapped[1][Right])}};
}

/// `positions` in the lanes of one vector, for processors with AVX, which hold four doubles in a register.
[[gnu::target("avx2"), gnu::always_inline]] inline Double4 PitchShifter::widePositions() const noexcept
{
    const Double4 unwrapped = newest + grains.lanes().offset;
    // Adding 0 leaves a position as it is, as in `positions`.
    const Double4 once = unwrapped + (unwrapped < 0.0 ? bufferSizes : Double4{});
    if (_mm256_movemask_pd((once >= 0.0) & (once < bufferSizes)) == 0b1111)
        return once;
    return Double4{wrapped(unwrapped[0]), wrapped(unwrapped[1]), wrapped(unwrapped[2]), wrapped(unwrapped[3])};
}

inline double PitchShifter::wrapped(double position) const noexcept
{
    const double size = bufferSize;
    while (position < 0.0)
        position += size;
    while (position >= size)
        position -= size;
    return position;
}

/// Lanes: the first tap left and right, the second tap left and right.
[[gnu::always_inline]] inline Float4 PitchShifter::read() const noexcept
{
    const auto [firstPosition, secondPosition] = positions();
    // The indices in the lower lanes of whole registers, where the compiler's vectors of two would cost a move at each
    // conversion.
    const __m128i firstIndex = _mm_cvttpd_epi32(firstPosition);
    const __m128i secondIndex = _mm_cvttpd_epi32(secondPosition);
    const auto fractionsOf = [](Double2 positions, __m128i indices) {
        return _mm_cvtpd_ps(positions - Double2(_mm_cvtepi32_pd(indices)));
    };
    const Float4 fractions =
        _mm_movelh_ps(fractionsOf(firstPosition, firstIndex), fractionsOf(secondPosition, secondIndex));
    return readAt(std::bit_cast<Int4>(_mm_unpacklo_epi64(firstIndex, secondIndex)), fractions);
}

[[gnu::target("avx2"), gnu::always_inline]] inline Float4 PitchShifter::readWide() const noexcept
{
    const Double4 positions = widePositions();
    const __m128i indices = _mm256_cvttpd_epi32(positions);
    return readAt(std::bit_cast<Int4>(indices), _mm256_cvtpd_ps(positions - _mm256_cvtepi32_pd(indices)));
}

[[gnu::always_inline]] inline Float4 PitchShifter::readAt(Int4 indices, Float4 fractions) const noexcept
{
    // The indices are never negative: unsigned, they reach an address without a sign extension.
    const auto at = std::bit_cast<Unsigned4>(indices);
    const float* left = buffers[Left].data();
    const float* right = buffers[Right].data();
    // The taps move forward through the buffers, and the grains of several shifters make more streams than the
    // processor's own prefetcher follows: ask for the next cache line. The buffers have room for it past their end. A
    // tap moves little more than two samples a tick, so asking every fourth tick still meets every line.
    if ((newest & 3) == 0) {
        __builtin_prefetch(&left[at[0] + prefetchDistance]);
        __builtin_prefetch(&right[at[1] + prefetchDistance]);
        __builtin_prefetch(&left[at[2] + prefetchDistance]);
        __builtin_prefetch(&right[at[3] + prefetchDistance]);
    }
    const Neighbours samples = neighboursAt(&left[at[0]], &right[at[1]], &left[at[2]], &right[at[3]]);
    return samples.first + (samples.next - samples.first) * fractions;
}

/// Lanes: the first tap left and right, the second tap left and right.
inline Float4 PitchShifter::windowPhases() const noexcept
{
    const GrainScheduler::Lanes& taps = grains.lanes();
    // Each tap is in the fade-in, where the phase rises to 0.5 at most, or after it, where it goes on from 0.5 to 1.
    // Only one division for both: the counts are exact as floats, and so is their difference, and a rising phase is
    // never -0, so adding 0 to it leaves it as it is.
    const Int4 falling = taps.counter > taps.fadeIn;
    const Float4 counter = toFloat(taps.counter - (falling & taps.fadeIn));
    const Float4 part = toFloat(falling ? taps.fadeOut : taps.fadeIn);
    const Float4 start = std::bit_cast<Float4>(falling & std::bit_cast<Int4>(everyLane(0.5f)));

    // A part without length divides by zero, which atMost turns into its limit: the part is finished.
    const float stretch = ramps[SlopeLane] + 1.0f;
    return atMost(counter / (stretch * part), start + everyLane(0.5f)) + start;
}

[[gnu::always_inline]] inline void PitchShifter::advance(Stereo input, float transient) noexcept
{
    ramps.step();
    write(input);
    grains.advance(transient * ramps[SensitivityLane]);
}

[[gnu::always_inline]] inline void PitchShifter::chooseTables() noexcept
{
    if (ramps[ShapeLane] != chosenShape) {
        chosenShape = ramps[ShapeLane];
        tables = window->choose(chosenShape);
    }
}

[[gnu::always_inline]] inline Float4 PitchShifter::windowed(Float4 taps) noexcept
{
    chooseTables();
    const Float4 positions = GrainWindow::positionsAt(windowPhases());
    const Float4 windowed = taps * window->at(positions, tables);
    // The windows are tables larger than the processor's nearest caches, and each tap moves through its own: ask for
    // where it will be two samples on, at the pace of the last one. A guess that misses costs nothing but the time.
    window->prefetch(positions + (positions - lastWindowPositions) * 2.0f, tables);
    lastWindowPositions = positions;
    return windowed;
}

// `windowPhases` and `GrainWindow::positionsAt` of both, step by step.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256
PitchShifter::windowPositionsSideBySide(const PitchShifter& a, const PitchShifter& b) noexcept
{
    const GrainScheduler::Lanes& first = a.grains.lanes();
    const GrainScheduler::Lanes& second = b.grains.lanes();
    const __m256i counter = joined(first.counter, second.counter);
    const __m256i fadeIn = joined(first.fadeIn, second.fadeIn);
    const __m256i falling = _mm256_cmpgt_epi32(counter, fadeIn);
    const __m256 counted = _mm256_cvtepi32_ps(_mm256_sub_epi32(counter, _mm256_and_si256(falling, fadeIn)));
    const __m256 part = _mm256_cvtepi32_ps(_mm256_blendv_epi8(fadeIn, joined(first.fadeOut, second.fadeOut), falling));
    const __m256 half = _mm256_set1_ps(0.5f);
    const __m256 start = _mm256_and_ps(_mm256_castsi256_ps(falling), half);
    const __m256 stretch = joined(broadcast(a.ramps[SlopeLane] + 1.0f), broadcast(b.ramps[SlopeLane] + 1.0f));
    const __m256 rising = _mm256_div_ps(counted, _mm256_mul_ps(stretch, part));
    const __m256 phases = _mm256_add_ps(_mm256_min_ps(rising, _mm256_add_ps(start, half)), start);
    const __m256 clamped = _mm256_min_ps(_mm256_max_ps(phases, _mm256_setzero_ps()), _mm256_set1_ps(1.0f));
    return _mm256_mul_ps(clamped, _mm256_set1_ps(GrainWindow::lastPosition));
}

// As `windowed` of each, with their positions and prefetches in the halves of 256-bit vectors.
[[gnu::target("avx2"), gnu::always_inline]] inline std::array<Float4, 2>
PitchShifter::windowedSideBySideWide(PitchShifter& a, PitchShifter& b, Float4 firstTaps, Float4 secondTaps) noexcept
{
    a.chooseTables();
    b.chooseTables();
    const __m256 positions = windowPositionsSideBySide(a, b);
    const std::array<Float4, 2> windowed{firstTaps * a.window->at(lowHalf(positions), a.tables),
                                         secondTaps * b.window->at(highHalf(positions), b.tables)};
    const __m256 last = joined(a.lastWindowPositions, b.lastWindowPositions);
    const __m256 ahead = _mm256_add_ps(positions, _mm256_mul_ps(_mm256_sub_ps(positions, last), _mm256_set1_ps(2.0f)));
    const __m256 inside =
        _mm256_min_ps(_mm256_max_ps(ahead, _mm256_setzero_ps()), _mm256_set1_ps(GrainWindow::lastPosition));
    const __m256i offsets = _mm256_slli_epi32(_mm256_cvttps_epi32(inside), 2);
    a.window->prefetchBytes(std::bit_cast<Unsigned4>(_mm256_castsi256_si128(offsets)), a.tables);
    b.window->prefetchBytes(std::bit_cast<Unsigned4>(_mm256_extracti128_si256(offsets, 1)), b.tables);
    a.lastWindowPositions = lowHalf(positions);
    b.lastWindowPositions = highHalf(positions);
    return windowed;
}

[[gnu::always_inline]] inline Stereo PitchShifter::mixed(Stereo input, Stereo wet) const noexcept
{
    return blend(input, wet * stereo(ramps[LeftGainLane], ramps[RightGainLane]), ramps[MixLane]);
}

// Step by step, each step of both, so that the processor can overlap their chains.
[[gnu::always_inline]] inline void PitchShifter::advanceBoth(PitchShifter& a, PitchShifter& b, Float4 inputs,
                                                             std::array<float, 2> transients) noexcept
{
    a.advance(firstFrameOf(inputs), transients[0]);
    b.advance(secondFrameOf(inputs), transients[1]);
}

[[gnu::always_inline]] inline Stereo PitchShifter::finish(Stereo input, Float4 taps) noexcept
{
    const Float4 windowedTaps = windowed(taps);
    return mixed(input, rumbleFilter.highPass(windowedTaps + shuffled<2, 3, 0, 1>(windowedTaps)));
}

[[gnu::always_inline]] inline Float4 PitchShifter::finishBoth(PitchShifter& a, PitchShifter& b, Float4 inputs,
                                                              std::array<Float4, 2> windowed) noexcept
{
    const auto [firstWindowed, secondWindowed] = windowed;
    // Each shifter's two taps added, in its own frame.
    const Float4 sums =
        shuffled<0, 1, 4, 5>(firstWindowed, secondWindowed) + shuffled<2, 3, 6, 7>(firstWindowed, secondWindowed);
    const Float4 wet = StereoFilter::highPassSideBySide(a.rumbleFilter, b.rumbleFilter, sums);
    // `mixed` of both.
    const Float4 gains{a.ramps[LeftGainLane], a.ramps[RightGainLane], b.ramps[LeftGainLane], b.ramps[RightGainLane]};
    return blend(inputs, wet * gains, sideBySide(a.ramps[MixLane], b.ramps[MixLane]));
}

// Each tick in two builds, which differ in how they read the taps, window them and run the detectors side by side. They
// cannot share one body: the wide steps are inlined only into functions built for AVX2.

Stereo PitchShifter::tickPortable(Stereo input) noexcept
{
    advance(input, detector.process(input));
    return finish(input, read());
}

[[gnu::target("avx2")]] Stereo PitchShifter::tickWide(Stereo input) noexcept
{
    advance(input, detector.process(input));
    return finish(input, readWide());
}

Float4 PitchShifter::tickSideBySidePortable(PitchShifter& a, PitchShifter& b, Float4 inputs) noexcept
{
    advanceBoth(a, b, inputs, TransientDetector::processSideBySide(a.detector, b.detector, inputs));
    const Float4 firstTaps = a.read();
    const Float4 secondTaps = b.read();
    const Float4 firstWindowed = a.windowed(firstTaps);
    return finishBoth(a, b, inputs, {firstWindowed, b.windowed(secondTaps)});
}

[[gnu::target("avx2")]] Float4 PitchShifter::tickSideBySideWide(PitchShifter& a, PitchShifter& b,
                                                                Float4 inputs) noexcept
{
    advanceBoth(a, b, inputs, TransientDetector::processSideBySideWide(a.detector, b.detector, inputs));
    const Float4 firstTaps = a.readWide();
    return finishBoth(a, b, inputs, windowedSideBySideWide(a, b, firstTaps, b.readWide()));
}

std::array<Float4, 2> PitchShifter::tickFourSideBySidePortable(PitchShifter& a, PitchShifter& b, Float4 inputs,
                                                               PitchShifter& c, PitchShifter& d,
                                                               Float4 otherInputs) noexcept
{
    const auto transients = TransientDetector::processSideBySide(a.detector, b.detector, inputs);
    const auto otherTransients = TransientDetector::processSideBySide(c.detector, d.detector, otherInputs);
    advanceBoth(a, b, inputs, transients);
    advanceBoth(c, d, otherInputs, otherTransients);
    const Float4 firstTaps = a.read();
    const Float4 secondTaps = b.read();
    const Float4 thirdTaps = c.read();
    const Float4 fourthTaps = d.read();
    const Float4 firstWindowed = a.windowed(firstTaps);
    const Float4 secondWindowed = b.windowed(secondTaps);
    const Float4 thirdWindowed = c.windowed(thirdTaps);
    const Float4 fourthWindowed = d.windowed(fourthTaps);
    const Float4 outputs = finishBoth(a, b, inputs, {firstWindowed, secondWindowed});
    return {outputs, finishBoth(c, d, otherInputs, {thirdWindowed, fourthWindowed})};
}

[[gnu::target("avx2")]] std::array<Float4, 2> PitchShifter::tickFourSideBySideWide(PitchShifter& a, PitchShifter& b,
                                                                                   Float4 inputs, PitchShifter& c,
                                                                                   PitchShifter& d,
                                                                                   Float4 otherInputs) noexcept
{
    const auto transients = TransientDetector::processSideBySideWide(a.detector, b.detector, inputs);
    const auto otherTransients = TransientDetector::processSideBySideWide(c.detector, d.detector, otherInputs);
    advanceBoth(a, b, inputs, transients);
    advanceBoth(c, d, otherInputs, otherTransients);
    const Float4 firstTaps = a.readWide();
    const Float4 secondTaps = b.readWide();
    const Float4 thirdTaps = c.readWide();
    const Float4 fourthTaps = d.readWide();
    const std::array<Float4, 2> windowed = windowedSideBySideWide(a, b, firstTaps, secondTaps);
    const std::array<Float4, 2> otherWindowed = windowedSideBySideWide(c, d, thirdTaps, fourthTaps);
    const Float4 outputs = finishBoth(a, b, inputs, windowed);
    return {outputs, finishBoth(c, d, otherInputs, otherWindowed)};
}

} // namespace KV::DSP

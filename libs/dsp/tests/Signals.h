/*
 * Makes test signals as plain vectors and measures them through read-only spans. The generators
 * keep no state, so equal arguments give equal samples and two engines can be fed the same input.
 * The measurements copy nothing when they look at a part, so the samples behind a span have to
 * live until the measurement is done.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <numbers>
#include <span>
#include <vector>

// Test signals and what can be measured in them, at 48 kHz unless a rate is given.
namespace dsptest {

inline constexpr int rate = 48000;
inline constexpr int blockSize = 128;

using Samples = std::vector<float>;
using Span = std::span<const float>;

struct Audio {
    /// The same in both channels.
    Audio(const Samples& mono) : left(mono), right(mono) {}
    Audio(Samples leftSamples, Samples rightSamples) : left(std::move(leftSamples)), right(std::move(rightSamples)) {}
    // NaN in either channel makes two signals unequal, even a signal and its copy.
    bool operator==(const Audio&) const = default;

    Samples left, right;
};

inline Samples silence(int frames)
{
    return Samples(frames);
}

// Cuts off what is too long as well as filling up with zeros.
inline Samples padded(Samples samples, int frames)
{
    samples.resize(frames);
    return samples;
}

inline Samples impulse(int frames)
{
    return padded({1.0f}, frames);
}

inline Samples tone(double hertz, int frames, float amplitude = 0.25f, double sampleRate = rate)
{
    Samples samples(frames);
    for (int i = 0; i < frames; ++i)
        samples[i] = amplitude * static_cast<float>(std::sin(2.0 * std::numbers::pi * hertz * i / sampleRate));
    return samples;
}

inline Samples noise(int frames, float amplitude = 0.5f, std::uint32_t seed = 1)
{
    Samples samples(frames);
    for (float& sample : samples) {
        // Unsigned arithmetic wraps at 2^32. Read as a signed number and scaled by 2^-31, the
        // state covers -1 to 1.
        seed = seed * 1664525u + 1013904223u;
        sample = amplitude * static_cast<float>(static_cast<std::int32_t>(seed)) * 0x1p-31f;
    }
    return samples;
}

// A view, not a copy. The range must lie within the samples, as subspan does not promise a check.
inline Span part(Span samples, int first, int count)
{
    return samples.subspan(first, count);
}

/// NaN if there is one.
inline float peak(Span samples)
{
    float highest = 0.0f;
    // A NaN stays once it is in, because std::max returns its first argument when the comparison
    // fails. Swapping the arguments would lose it.
    for (const float sample : samples)
        highest = std::isnan(sample) ? sample : std::max(highest, std::abs(sample));
    return highest;
}

// The first one if several are equally high, and 0 if there are no samples.
inline int peakPosition(Span samples)
{
    const auto quieter = [](float a, float b) { return std::abs(a) < std::abs(b); };
    return static_cast<int>(std::max_element(samples.begin(), samples.end(), quieter) - samples.begin());
}

inline double energy(Span samples)
{
    double sum = 0.0;
    for (const float sample : samples)
        sum += sample * sample;
    return sum;
}

inline double rms(Span samples)
{
    return std::sqrt(energy(samples) / static_cast<double>(samples.size()));
}

// As long as the shorter of the two, so a delayed part can be held against a longer input.
inline Samples difference(Span a, Span b)
{
    Samples result(std::min(a.size(), b.size()));
    for (std::size_t i = 0; i < result.size(); ++i)
        result[i] = a[i] - b[i];
    return result;
}

/// The largest change from one sample to the next, which gives a click away.
inline float largestStep(Span samples)
{
    // Needs at least one sample, as the first is skipped.
    return peak(difference(samples.subspan(1), samples));
}

/// The amplitude of one frequency, under a Hann window.
inline double amplitudeAt(Span samples, double hertz, double sampleRate = rate)
{
    constexpr double turn = 2.0 * std::numbers::pi;
    const auto count = static_cast<double>(samples.size());
    const auto toneStep = std::polar(1.0, -turn * hertz / sampleRate);
    const auto windowStep = std::polar(1.0, turn / count);
    std::complex<double> sum, probe = 1.0, window = 1.0;
    for (const float sample : samples) {
        // The weight 1 - cos averages 1 over the window, so the window needs no correction
        // afterwards.
        sum += probe * (sample * (1.0 - window.real()));
        probe *= toneStep;
        window *= windowStep;
    }
    // A real tone of amplitude A adds up to A / 2 per sample, hence the factor of 2.
    return 2.0 * std::abs(sum) / count;
}

/// Of a single tone, from its upward zero crossings.
inline double frequencyOf(Span samples)
{
    std::vector<double> crossings;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        // The crossing is placed on a straight line between the two samples: -1 at frame 9 and 3
        // at frame 10 give 10 - 3 / 4 = 9.25.
        if (samples[i - 1] < 0.0f && samples[i] >= 0.0f)
            crossings.push_back(static_cast<double>(i) - samples[i] / (samples[i] - samples[i - 1]));
    }
    // Crossings enclose one cycle fewer than their number. With fewer than two the result is 0,
    // and the empty vector is not read.
    const auto cycles = static_cast<double>(crossings.size()) - 1.0;
    return cycles < 1.0 ? 0.0 : cycles * rate / (crossings.back() - crossings.front());
}

struct Extremes {
    double lowest = INFINITY;
    double highest = -INFINITY;
};

/// Of a measurement that is taken in windows of this length.
template <class Measure>
Extremes extremesOf(Span samples, int window, Measure measure)
{
    Extremes extremes;
    // A shorter rest at the end is left out. The window must be above zero, or the loop would not
    // advance.
    for (int first = 0; first + window <= static_cast<int>(samples.size()); first += window) {
        const double value = measure(part(samples, first, window));
        extremes = {std::min(extremes.lowest, value), std::max(extremes.highest, value)};
    }
    return extremes;
}

} // namespace dsptest

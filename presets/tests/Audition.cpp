/*
 * Plays a synthetic phrase or silence through a delay instance and returns the loudness in
 * decibels relative to the dry phrase. The phrase is composed once and serves as both input and
 * reference. The instance is not reset between calls, so silence played after the phrase measures
 * what still rings on, and the peak keeps the highest sample so far.
 */
#include "Audition.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace {

using Samples = std::vector<float>;

constexpr double sampleRate = 48000.0;
constexpr double twoPi = 2.0 * std::numbers::pi;
constexpr std::size_t blockSize = support::DelayInstance::blockSize;
// 6000 samples or 0.125 s, a sixteenth note at 120 beats per minute.
constexpr std::size_t sixteenth = static_cast<std::size_t>(sampleRate) / 8;

void addSound(Samples& phrase, std::size_t step, std::size_t steps, auto sound)
{
    // Sounds are added to what is there, so they may overlap, and are cut at the end of the
    // phrase: a drum of three steps at step 14 gets only two.
    for (std::size_t i = 0; i < steps * sixteenth && step * sixteenth + i < phrase.size(); ++i)
        phrase[step * sixteenth + i] += static_cast<float>(sound(static_cast<double>(i) / sampleRate));
}

double pluck(double hertz, double time)
{
    double sum = 0.0;
    // The higher a harmonic, the weaker it starts and the faster it fades: the decay rate grows
    // from 5 to 12 per second.
    for (int harmonic = 1; harmonic <= 8; ++harmonic)
        sum += std::sin(twoPi * hertz * harmonic * time) * std::exp(-time * (4.0 + harmonic)) / harmonic;
    return 0.22 * sum;
}

double bassDrum(double time)
{
    // The sine's argument is an integrated pitch, which falls from 52 + 2.5 * 35 = 139.5 Hz
    // towards 52 Hz.
    return 0.3 * std::sin(twoPi * (52.0 * time + 2.5 * (1.0 - std::exp(-35.0 * time)))) * std::exp(-16.0 * time);
}

Samples composePhrase()
{
    constexpr std::pair<int, int> stepsAndNotes[] = {{0, 57}, {3, 64}, {6, 72}, {7, 71}, {10, 67}, {12, 52}};
    constexpr std::size_t stepCount = 16;
    Samples phrase(stepCount * sixteenth);
    for (const auto& [step, note] : stepsAndNotes) {
        // Equal temperament from MIDI note numbers: 57 lies twelve semitones below 69 and gives
        // 220 Hz.
        const double hertz = 440.0 * std::exp2((note - 69) / 12.0);
        addSound(phrase, step, 8, [hertz](double time) { return pluck(hertz, time); });
    }
    for (const std::size_t step : {0, 8, 14})
        addSound(phrase, step, 3, bassDrum);
    // The default seed gives the same noise in every run, which keeps the measurements comparable.
    std::minstd_rand noise;
    // The generator yields 1 to 2147483646, so dividing and subtracting gives roughly -1.07 to
    // 1.08.
    const auto hiHat = [&](double time) { return (noise() / 1e9 - 1.07) * 0.12 * std::exp(-45.0 * time); };
    for (std::size_t step = 2; step < stepCount; step += 4)
        addSound(phrase, step, 1, hiHat);
    return phrase;
}

/// The mean square without the lowest bass, and with the treble lifted by 4 dB.
double weightedPower(const Samples& samples)
{
    const auto coefficient = [](double hertz) { return 1.0 - std::exp(-twoPi * hertz / sampleRate); };
    const double bassCoefficient = coefficient(60.0);
    const double middleCoefficient = coefficient(1900.0);
    double bass = 0.0;
    double middle = 0.0;
    double sum = 0.0;
    for (const float sample : samples) {
        bass += bassCoefficient * (sample - bass);
        middle += middleCoefficient * (sample - middle);
        // Both differences are high-passed signals. Far above 1900 Hz they add up to nearly 1.6
        // times the sample, which is the lift of 4 dB.
        const double weighted = sample - bass + 0.6 * (sample - middle);
        sum += weighted * weighted;
    }
    return sum / static_cast<double>(samples.size());
}

const Samples& phrase()
{
    static const Samples samples = composePhrase();
    return samples;
}

} // namespace

double Audition::playPhrase()
{
    return play(phrase());
}

double Audition::playSilence(double seconds)
{
    // Rounds down to whole blocks, because play hands the instance a full block at each step and
    // would otherwise run past the end.
    return play(Samples(static_cast<std::size_t>(seconds * sampleRate) / blockSize * blockSize));
}

double Audition::play(const Samples& input)
{
    static const double reference = weightedPower(phrase());
    Samples left = input;
    Samples right = input;
    for (std::size_t at = 0; at < input.size(); at += blockSize)
        instance.processBlock(&left[at], &right[at]);
    for (std::size_t at = 0; at < input.size(); ++at)
        peak = std::max({peak, std::abs(left[at]), std::abs(right[at])});
    constexpr double silence = 1e-20;
    // Averages the two channels: an unchanged phrase on both gives 0 dB. The small term turns
    // complete silence into -200 dB where the logarithm of zero would be minus infinity.
    return 10.0 * std::log10((weightedPower(left) + weightedPower(right)) / (2.0 * reference) + silence);
}

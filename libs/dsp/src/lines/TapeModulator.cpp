/*
 * Produces a line's modulation from two sines, smoothed noise and a bump that swells at intervals.
 * The constructor picks a random starting point and a default speed, setSpeed rescales the sines
 * and the bump's period, and process advances everything by one sample.
 */
#include <dsp/lines/TapeModulator.h>

namespace KV::DSP {
namespace {

constexpr double wowHertz = 3.5;
constexpr double flutterHertz = 22.0;
constexpr float noiseCoefficient = 0.9971545338630676f;
constexpr float bumpCoefficient = 0.9999287724494934f;
constexpr int bumpRiseSamples = 800;

} // namespace

TapeModulator::TapeModulator() noexcept
{
    const double headStartSeconds = 2.0 * random.nextUniform();
    // Both phases come from the same head start in seconds, so the sines begin as if they had been
    // running together.
    wow.setPhase(2.0 * std::numbers::pi * wowHertz * headStartSeconds, 0.25);
    flutter.setPhase(2.0 * std::numbers::pi * flutterHertz * headStartSeconds, 0.17);
    bumpCounter = 1 + static_cast<int>(40000.0 * random.nextUniform());
    setSpeed(1.0, 44100.0);
}

void TapeModulator::setSpeed(double factor, double sampleRate) noexcept
{
    // While a shifter's latency is made up for, this is called with the same speed for every sample.
    if (factor / sampleRate == turnsPerSample)
        return;
    turnsPerSample = factor / sampleRate;
    wow.setFrequency(factor * wowHertz, sampleRate);
    flutter.setFrequency(factor * flutterHertz, sampleRate);
    bumpPeriod = static_cast<int>(sampleRate * 4.0 / factor);
}

LineModulation TapeModulator::process() noexcept
{
    // At factor 1 and 44100 Hz the target stays 0 until the counter passes 176400, then is 1 for
    // about 800 samples.
    bump = approach(bump, bumpCounter > bumpPeriod ? 1.0f : 0.0f, bumpCoefficient);
    bumpCounter = bumpCounter > bumpPeriod + bumpRiseSamples ? 0 : bumpCounter + 1;
    noise = approach(noise, 0.8f * random.nextBipolar(), noiseCoefficient);
    wow.step();
    flutter.step();
    const float output = wow.sine() + flutter.sine() + noise;
    return {output, output, bump};
}

} // namespace KV::DSP

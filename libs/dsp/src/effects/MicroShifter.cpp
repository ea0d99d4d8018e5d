/*
 * Detunes the two channels separately with a pair of delay lines, under slow modulation from a
 * smoothed triangle. tick() turns the ramped parameters into a pitch ratio per channel, then
 * applies width, mix and level to the result.
 */
#include <dsp/effects/MicroShifter.h>

namespace KV::DSP {

bool MicroShifter::initialize()
{
    ramps = {};
    return true;
}

bool MicroShifter::prepare(float sampleRate, int maxBlockSize)
{
    ramps.setLength(RampLength::of(0.04f, sampleRate, maxBlockSize));
    lines.prepare(sampleRate);
    triangle.setFrequency(0.1f, sampleRate);
    smoothing = static_cast<float>(std::exp(-0.9424778335276408 / sampleRate));
    return true;
}

void MicroShifter::startProcessing()
{
    ramps.snap();
    StereoCore::startProcessing();
}

void MicroShifter::reset()
{
    lines.reset();
    triangle.reset(0.0f);
    smoothedTriangle = 0.0f;
}

void MicroShifter::setParameter(unsigned index, float value)
{
    if (index >= ParameterCount)
        return;
    values[index] = value;
    // The detunes become -1 to 1, so 0.5 means no detuning.
    ramps.set(index, index <= RightDetune ? 2.0f * value - 1.0f : value);
    if (isStopped())
        ramps.snap();
}

inline float MicroShifter::nextModulation() noexcept
{
    return smoothedTriangle = approach(smoothedTriangle, triangle.step(), smoothing);
}

Stereo MicroShifter::tick(Stereo input) noexcept
{
    ramps.step();
    // The modulator steps for each channel, so its period is 5 s.
    const float leftModulation = nextModulation();
    // The left value is fetched in its own statement because the order in which arguments are
    // evaluated is not fixed.
    const Stereo modulation = stereo(leftModulation, nextModulation()) * ramps[ModulationDepth] + everyLane(1.0f);
    // Full detune without modulation is one semitone, a ratio of about 1.0595 or its inverse.
    const Stereo ratio =
        powerOfTwo(modulation * stereo(ramps[LeftDetune], ramps[RightDetune]) * everyLane(1.0f / 12.0f));
    const Stereo wet = lines.process(input, ratio);
    return blend(input, withWidth(wet, ramps[Width]), ramps[Mix]) * ramps[Level];
}

} // namespace KV::DSP

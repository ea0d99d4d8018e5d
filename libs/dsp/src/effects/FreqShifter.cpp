/*
 * Shifts all frequencies of a stereo signal by the same amount. A chain of allpass sections yields
 * two versions of the input about 90 degrees apart, which tick() multiplies by the cosine and sine
 * of an oscillator and adds, so that one sideband cancels. Parameter changes only refresh the
 * oscillator frequency or the precomputed signs and shares.
 */
#include <dsp/effects/FreqShifter.h>

#include <algorithm>

namespace KV::DSP {
namespace {

/// Moves the band in which the two paths are 90 degrees apart toward low frequencies.
constexpr float warp = -0.3f;

constexpr Float4 section(float pathA, float pathB)
{
    // A coefficient of 0, a plain delay, becomes -0.3.
    const float a = (warp + pathA) / (warp * pathA + 1.0f);
    const float b = (warp + pathB) / (warp * pathB + 1.0f);
    return Float4{a, a, b, b};
}

constexpr std::array coefficients{
    section(0.32915163040161133f, 0.5943129062652588f),
    section(0.7735345959663391f, 0.881661593914032f),
    section(0.944375216960907f, 0.9837170839309692f),
    section(-0.32915163040161133f, -0.5943129062652588f),
    section(-0.7735345959663391f, -0.881661593914032f),
    section(-0.944375216960907f, -0.9837170839309692f),
    section(0.0f, 0.0f), // Path B only.
};

} // namespace

bool FreqShifter::prepare(float newSampleRate, int)
{
    sampleRate = newSampleRate;
    // Stretches the section delays at high rates to hold the 90 degree band in place: 44100 gives
    // 1, 96000 gives 2.
    sectionDelay = std::clamp(static_cast<unsigned>((sampleRate + 1.0f) / 44100.0f), 1u, maxSectionDelay);
    updateShift();
    reset();
    return true;
}

void FreqShifter::reset()
{
    history = {};
    oldest = 0;
    oscillator.reset();
}

void FreqShifter::setParameter(unsigned index, float value)
{
    if (index < ParameterCount)
        values[index] = value;
    if (index == Shift)
        updateShift();
    else if (index < ParameterCount)
        updateMix();
}

void FreqShifter::updateShift() noexcept
{
    const float shift = values[Shift];
    // The lower half covers 0 to 10 Hz finely, the upper half 10 to 1000 Hz; both give 10 at 0.5.
    oscillator.setFrequency(shift < 0.5f ? shift * 20.0f : (shift - 0.5f) * 1980.0f + 10.0f, sampleRate);
}

void FreqShifter::updateMix() noexcept
{
    // 0 gives +1 and 1 gives -1, which swaps the sideband that cancels. Halfway, path A vanishes
    // and both sidebands remain.
    sides = 1.0f - 2.0f * stereo(values[LeftDirection], values[RightDirection]);
    dryShare = broadcast(1.0f - values[Mix]);
    wetShare = broadcast(values[Mix]);
}

Stereo FreqShifter::tick(Stereo input) noexcept
{
    SectionStates& states = history[oldest];
    oldest = oldest + 1 < sectionDelay ? oldest + 1 : 0;

    Float4 signal = input;
    Float4 beforeLast = input;
#pragma GCC unroll 7
    for (std::size_t i = 0; i < sectionCount; ++i) {
        const Float4 delayed = states[i];
        const Float4 step = coefficients[i] * (signal - delayed);
        states[i] = step + signal;
        // Ends up as the input of the last section, which path A must skip.
        beforeLast = signal;
        signal = step + delayed;
    }
    const Stereo pathA = shuffled<0, 1, 0, 1>(beforeLast);
    const Stereo pathB = shuffled<2, 3, 2, 3>(signal);

    oscillator.step();
    // As blend(), with the shares worked out beforehand.
    return dryShare * input + wetShare * (pathB * oscillator.cosine() + pathA * oscillator.sine() * sides);
}

} // namespace KV::DSP

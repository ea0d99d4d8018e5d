#include <dsp/primitives/LFOHelper.h>

namespace KV::DSP {
namespace {

constexpr double correctionPerSample = 0.0002;
constexpr double correctionSamplesPerUnit = 5000.0;

} // namespace

void LFOHelper::setSampleRate(double newSampleRate)
{
    if (newSampleRate == sampleRate)
        return;
    sampleRate = newSampleRate;
    // As after a rate set in hertz; the increment follows.
    updatePosition(true, 0.0f);
}

void LFOHelper::onRateChanged()
{
    phaseIncrement = getRate() * 2.0 / sampleRate;
    // A glide from the last time that sync was on aims at a position long past.
    if (isSyncEnabled() && !wasSynced)
        correctionSteps = 0;
    wasSynced = isSyncEnabled();
}

void LFOHelper::setPosition(double quarterNotes, bool playing)
{
    const double cycles = quarterNotes * (getRate() / getBeatsPerSecond());
    if (!isSyncEnabled() || !playing || !std::isfinite(cycles))
        return;
    const double target = 2.0 * (cycles - std::round(cycles));
    correctionRemaining = std::remainder(target - phase, 2.0);
    correctionSteps = smoothResync ? static_cast<int>(std::abs(correctionRemaining) * correctionSamplesPerUnit) : 0;
    if (correctionSteps == 0)
        phase = target;
}

void LFOHelper::stepCorrection() noexcept
{
    const bool last = --correctionSteps == 0;
    const double step = last ? correctionRemaining : std::copysign(correctionPerSample, correctionRemaining);
    correctionRemaining -= step;
    phase += step;
    if (phase < -1.0)
        phase += 2.0;
}

} // namespace KV::DSP

/*
 * Sweeps the cutoff of a stereo filter with one LFO per channel. tick() turns the LFO phases into
 * triangles and these into notes around a centre, runs the filter once and forms the chosen
 * response from its outputs. A change of response is crossfaded over 40 ms; one that arrives
 * during a fade waits until processControl() sees the fade end.
 */
#include <dsp/effects/ModulatedFilter.h>

#include <algorithm>
#include <utility>

namespace KV::DSP {
namespace {

/// Up to half a cycle for values from 0 to 1; beyond, the offset stays within a cycle.
float phaseOffsetOf(float value)
{
    // The result counts in half cycles: 0 gives 0, 0.5 gives 0.5, a quarter cycle, and 1 gives 1.
    const float twice = 2.0f * std::clamp((value + 1.0f) * 0.5f, -1.0f, 1.0f);
    return twice >= 0.5f ? twice - 1.0f : twice + 1.0f;
}

} // namespace

bool ModulatedFilter::initialize()
{
    for (LFOHelper& lfo : lfos)
        lfo.setSmoothResync(true);
    queuedResponse.reset();
    finishCrossfade();
    return true;
}

bool ModulatedFilter::prepare(float sampleRate, int maxBlockSize)
{
    inverseNyquist = 2.0f / sampleRate;
    // Cutoffs are fractions of half the sample rate, so at 48 kHz this is 440 / 24000.
    concertPitch = broadcast(440.0f * inverseNyquist);
    for (LFOHelper& lfo : lfos)
        lfo.setSampleRate(sampleRate);
    oldShare.setLength(RampLength::of(0.040000003f, sampleRate, maxBlockSize));
    return true;
}

void ModulatedFilter::processControl()
{
    if (!oldShare.endBlock())
        return;
    finishCrossfade();
    // The fade is finished first, or the request would be queued again. The exchange empties the
    // queue before the new fade starts.
    if (queuedResponse)
        requestResponse(*std::exchange(queuedResponse, std::nullopt));
}

// When stopped, the response changes at once and a waiting one is dropped. During a fade only the
// latest request is kept.
void ModulatedFilter::requestResponse(Response wanted) noexcept
{
    if (isStopped()) {
        queuedResponse.reset();
        nextResponse = wanted;
        finishCrossfade();
    } else if (oldShare.isRamping()) {
        queuedResponse = wanted;
    } else {
        nextResponse = wanted;
        oldShare.set(0, 0.0f);
    }
}

void ModulatedFilter::finishCrossfade() noexcept
{
    response = nextResponse;
    // The old response is now the new one, so jumping back to a full share is not heard.
    oldShare.set(0, 1.0f);
    oldShare.snap();
}

void ModulatedFilter::setParameter(unsigned index, float value)
{
    if (index >= values.size())
        return;
    values[index] = value;
    // Type spreads 0 to 1 over six responses: 0.5 gives 3, while 1 would give 6 and is held at 5.
    if (index == Resonance)
        filter.setResonance(std::min(value, 0.995f));
    else if (index == Type)
        requestResponse(static_cast<Response>(static_cast<int>(std::clamp(6.0f * value, 0.0f, 5.0f))));
    else if (index == StereoPhase)
        lfos[Right].setPhaseOffset(phaseOffsetOf(value));
    else if (index == Cutoff || index == Depth)
        updateSweep();
    for (LFOHelper& lfo : lfos) {
        if (index == Rate)
            lfo.setNormalizedRate(value);
        else if (index == Sync)
            lfo.setSyncEnabled(value > 0.5f);
    }
}

// The sweep stays within the range of the cutoff control, 15 to 135.
void ModulatedFilter::updateSweep() noexcept
{
    const float aboveLowest = 120.0f * values[Cutoff];
    centreNote = broadcast(15.0f + aboveLowest);
    // The nearer limit sets the reach. A cutoff of 0.25 puts the centre at 45, and full depth
    // sweeps by 30, from 15 to 75.
    sweepNotes = broadcast(std::min(120.0f - aboveLowest, aboveLowest) * values[Depth]);
}

float ModulatedFilter::getParameter(unsigned index) const
{
    // Asked of the LFO, because adoptRate() changes the rate without touching values.
    if (index == Rate)
        return static_cast<float>(lfos[Left].getNormalizedRate());
    if (index == Lamp)
        return isStopped() ? 0.0f : (triangleLeft + 1.0f) * 0.5f;
    return index < values.size() ? values[index] : 0.0f;
}

void ModulatedFilter::setTempo(double beatsPerMinute)
{
    for (LFOHelper& lfo : lfos)
        lfo.setTempo(beatsPerMinute);
}

void ModulatedFilter::setPosition(double quarterNotes, bool playing)
{
    for (LFOHelper& lfo : lfos)
        lfo.setPosition(quarterNotes, playing);
}

void ModulatedFilter::adoptRate(const SyncHelper::Setting& setting)
{
    for (LFOHelper& lfo : lfos)
        lfo.adopt(setting);
}

Stereo ModulatedFilter::outputOf(Response kind, Stereo input, StereoFilter::Output output) const noexcept
{
    const Stereo band = filter.getDamping() * output.band;
    // Low, band and high add up to the input, so input less band is the notch. Both responses of a
    // crossfade can use the same filter output.
    const Stereo high = input - band - output.low;
    switch (kind) {
    case Response::LowPass:
        return output.low;
    case Response::HighPass:
        return high;
    case Response::BandPass:
        return band;
    case Response::Peak:
        return output.low - high;
    case Response::Notch:
        return input - band;
    case Response::InvertedPeak:
        break;
    }
    return high - output.low;
}

Stereo ModulatedFilter::tick(Stereo input) noexcept
{
    oldShare.step();
    const Stereo phases = stereo(lfos[Left].advance(), lfos[Right].advance());
    const Stereo triangle = atLeast(everyLane(1.0f) - everyLane(2.0f) * magnitude(phases), everyLane(-1.0f));
    triangleLeft = triangle[Left];

    const Stereo note = centreNote + sweepNotes * triangle;
    // Note 69 gives 440 Hz, and each 12 notes double it.
    filter.setNormalizedCutoff(concertPitch * powerOfTwo((note - everyLane(69.0f)) * everyLane(1.0f / 12.0f)));

    const StereoFilter::Output output = filter.process(input);
    const Stereo current = outputOf(response, input, output);
    return oldShare.isRamping() ? blend(outputOf(nextResponse, input, output), current, oldShare[0]) : current;
}

} // namespace KV::DSP

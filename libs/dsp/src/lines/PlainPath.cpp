/*
 * Keeps the read positions of a delay line and moves between delay times by crossfading two reads.
 * setDelays just marks a change as pending; startCrossfade takes up the latest delays, and
 * stepCrossfade blends from the old read to the new one until the ramp ends.
 */
#include <dsp/lines/PlainPath.h>

namespace KV::DSP {

void PlainPath::prepare(double newSampleRate, std::span<float> storage) noexcept
{
    sampleRate = newSampleRate;
    ring.attach(storage);
    // The swing in samples depends on the sample rate, so the kept depth is applied again.
    setDepth(depth);
}

void PlainPath::setDelays(Double2 samples) noexcept
{
    delayPending = delayPending || samples[Left] != delays[Left] || samples[Right] != delays[Right];
    delays = samples;
}

void PlainPath::setDepth(float value) noexcept
{
    depth = value;
    const float samples = depth * static_cast<float>(sampleRate * modulationRangeSeconds);
    swing = broadcast(samples);
    reach = broadcast(samples + 2.0f);
}

void PlainPath::reset() noexcept
{
    ring.clear();
    crossfade = CrossfadeRamp(1.0);
    delayPending = false;
    readOffsets = offsetsOfDelays();
}

Double2 PlainPath::offsetsOfDelays() const noexcept
{
    return Double2{-std::round(delays[Left]), -std::round(delays[Right])};
}

void PlainPath::startCrossfade() noexcept
{
    constexpr double shortestSeconds = 0.002;
    delayPending = false;
    newReadOffsets = offsetsOfDelays();
    // Half the left delay, but at least 2 ms, which is 96 samples at 48 kHz.
    crossfade.setLength(std::max(delays[Left] * 0.5, shortestSeconds * sampleRate));
    crossfade.start(0.0);
}

Stereo PlainPath::stepCrossfade(Stereo old, Double2 sway) noexcept
{
    const bool ended = crossfade.step();
    const Stereo output = blend(readAt(newReadOffsets + sway), old, static_cast<float>(crossfade.value()));
    if (ended) {
        readOffsets = newReadOffsets;
        crossfade = CrossfadeRamp(1.0);
    }
    return output;
}

} // namespace KV::DSP

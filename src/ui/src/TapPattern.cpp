/*
 * Computes a run of echoes as times, gains and drawing heights. generateLineTaps walks from tap to
 * tap, adding the step to the times and letting nextGains apply the feedback, until the gains fade
 * to the floor, the time limit is passed or the list is full.
 */
#include <product/TapPattern.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace KV::FXF::COMP {
namespace {

constexpr float gainFloor = 1e-5f;
/// A tap counts while the gains of its two sides add up to something between these.
constexpr float faintestCounted = 0.005f;
constexpr float loudestCounted = 20.0f;

float sum(Stereo<float> sides)
{
    return sides[0] + sides[1];
}

Stereo<float> nextGains(Stereo<float> gains, float feedback, bool pingPong, bool afterOddTap)
{
    if (pingPong)
        std::swap(gains[0], gains[1]);
    // A ping-pong round trip takes two taps but applies the feedback once: gains 1 and 0 with
    // feedback 0.5 go to 0 and 1, then to 0.5 and 0.
    if (!pingPong || afterOddTap)
        for (float& gain : gains)
            gain = std::min(gain * feedback, std::numeric_limits<float>::max());
    return gains;
}

} // namespace

float levelOfGain(float gain)
{
    constexpr float decibelsPerNeper = 8.685889f;
    constexpr float rangeDb = 72.0f;
    // Gain 0.01 is -40 dB and gives 32 / 72, about 0.44; the floor keeps the logarithm off zero.
    return std::max(0.0f, decibelsPerNeper * std::log(std::max(gain, gainFloor)) + rangeDb) * (1.0f / rangeDb);
}

Stereo<float> balance(float position)
{
    return {std::min(1.0f, 2.0f * (1.0f - position)), std::min(1.0f, 2.0f * position)};
}

float generateLineTaps(const LinePattern& pattern, float maxTimeMs, LineTaps& taps)
{
    // If both steps average under half a millisecond, feedback is turned off; otherwise thousands
    // of taps could pile up in one place.
    const bool hasDelay = sum(pattern.oddStep) >= 1.0f || sum(pattern.evenStep) >= 1.0f;
    const float feedback = hasDelay ? pattern.feedback : 0.0f;
    const Stereo<float> pan = balance(pattern.pan);
    const float wet = balance(pattern.mix)[1];

    Stereo<float> times = pattern.start;
    Stereo<float> gains = pattern.startGain;
    float lastCountedMs = 0.0f;
    for (unsigned number = 0; sum(gains) > gainFloor; ++number) {
        const float timeMs = sum(times) * 0.5f;
        if (timeMs > maxTimeMs || taps[0].size() >= maxTapsPerChannel)
            break;
        if (sum(gains) > faintestCounted && sum(gains) < loudestCounted && number < pattern.countLimit)
            lastCountedMs = timeMs;

        const bool odd = number % 2 != 0;
        for (const std::size_t side : {0, 1}) {
            // The accent goes into the tap alone, not into the gains carried on, so it does not
            // build up.
            const float gain = (odd ? pattern.oddAccent : pattern.evenAccent) * gains[side];
            taps[side].push_back({.timeMs = times[side], .level = pan[side] * wet * levelOfGain(gain), .gain = gain});
            times[side] += (odd ? pattern.evenStep : pattern.oddStep)[side];
        }
        gains = nextGains(gains, feedback, pattern.pingPong, odd);
    }
    return lastCountedMs * 0.001f;
}

} // namespace KV::FXF::COMP

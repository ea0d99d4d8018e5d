/*
 * Plans the overlapping grains of a two-channel pitch shifter. Each channel has two taps that
 * crossfade: when one is due, a new grain takes its place and fades in for as long as the other
 * fades out. Settings and shifts determine the plain fade lengths, restart() lays out the first
 * grains, and later ones also get a random factor and smoothing. When differing shifts become
 * equal, the right channel is led back into step with the left over several grains.
 */
#include <dsp/effects/GrainScheduler.h>

#include <dsp/primitives/TauswortheGenerator.h>

#include <algorithm>
#include <cmath>

namespace KV::DSP {
namespace {

using Tap = GrainScheduler::Tap;

std::span<const float> sharedNoise()
{
    // Built on the first call and shared by all schedulers, whose spans stay valid because the
    // table is static.
    static const std::vector<float> table = createNoiseTable();
    return table;
}

/// An upward shift starts far behind and ends on the newest sample; a downward one falls behind from there.
Tap newGrain(int fadeIn, int fadeOut, double step)
{
    // The offset moves by step per sample. An octave up, step 1, with two fades of 100 starts at
    // -199 and reaches 0 on sample 199.
    const double offset = step >= 0.0 ? -(fadeIn + fadeOut - 1) * step : 0.0;
    return {.fadeIn = fadeIn, .fadeOut = fadeOut, .offset = offset, .step = step};
}

/// A part without length counts as finished.
float progress(int counter, int length)
{
    return length > 0 ? static_cast<float>(counter) / static_cast<float>(length) : 1.0f;
}

} // namespace

const Int4 GrainScheduler::ones{1, 1, 1, 1};

GrainScheduler::GrainScheduler() : noise(sharedNoise()) {}

void GrainScheduler::configure(const Settings& newSettings) noexcept
{
    settings = newSettings;
    minLengths = broadcast(settings.minLength);
    updateLengths();
}

void GrainScheduler::setShifts(float leftSemitones, float rightSemitones) noexcept
{
    // Compares with the old shifts, so it must run before they are overwritten.
    if (voices[Left].semitones != voices[Right].semitones && leftSemitones == rightSemitones) {
        realigning = true;
        paired = false;
        alignments = {Alignment::Pending, Alignment::Pending};
    }
    voices[Left].semitones = leftSemitones;
    voices[Right].semitones = rightSemitones;
    // The step is the playback ratio less 1: 12 semitones give about 1, 0 gives 0, and -12 gives
    // about -0.5.
    for (Voice& voice : voices)
        voice.ratioStep = std::pow(1.0594631433486938, voice.semitones) - 1.0;
    updateLengths();
}

void GrainScheduler::updateLengths() noexcept
{
    for (const Channel channel : bothChannels) {
        const Voice& voice = voices[channel];
        const float tracking = voice.semitones > 0.0f ? settings.lengthTracking : 0.2f * settings.lengthTracking;
        const float octaves = voice.semitones * (1.0f / 12.0f);
        // With a base of 1000 and tracking of 1, an octave up gives 1000 / 2 = 500. An octave down
        // tracks at a fifth and gives 1000 / 0.8 = 1250, before the limits.
        plainLengths[channel] = std::ceil(withinLimits(settings.baseLength / (octaves * tracking + 1.0f)));
    }
}

// The limits are halved because they describe whole grains, while the lengths here are single
// fades.
float GrainScheduler::withinLimits(float length) const noexcept
{
    // In this order NaN, from a signal that overflowed, gives the lower limit.
    return std::min(std::max(settings.minLength * 0.5f, length), settings.maxLength * 0.5f);
}

void GrainScheduler::restart() noexcept
{
    realigning = false;
    for (const Channel channel : bothChannels) {
        const Voice& voice = voices[channel];
        const auto half = static_cast<int>(plainLengths[channel]);
        Tap second = newGrain(half, half, voice.ratioStep);
        setTap(channel, 0, second);
        // The second tap starts where the first will be after its fade-in, offset included, so one
        // fades out while the other fades in.
        second.counter = half;
        second.offset += half * voice.ratioStep;
        setTap(channel, 1, second);
    }
}

void GrainScheduler::setTap(Channel channel, std::size_t tap, const Tap& value) noexcept
{
    const int lane = laneOf(channel, tap);
    taps.fadeIn[lane] = value.fadeIn;
    taps.fadeOut[lane] = value.fadeOut;
    taps.counter[lane] = value.counter;
    taps.offset[lane] = value.offset;
    taps.step[lane] = value.step;
}

float GrainScheduler::nextNoise() noexcept
{
    noiseIndex = (noiseIndex + 1) % noise.size();
    return noise[noiseIndex];
}

void GrainScheduler::drawRandomFactor() noexcept
{
    // The size of the exponent lies between randomFloor and 1 for noise from 0 to 1, and its sign
    // is a second draw. With base 2, amount 0.5 and size 1 the factor is 1.5 or 0.75; amount 0
    // always gives 1.
    const float size = (1.0f - settings.randomFloor) * nextNoise() + settings.randomFloor;
    const float exponent = nextNoise() <= 0.5f ? size : -size;
    randomFactor = (std::pow(settings.randomBase, exponent) - 1.0f) * settings.randomAmount + 1.0f;
}

// The new grain fades in for as long as its partner fades out.
Tap GrainScheduler::nextGrain(Channel channel, const Tap& partner, float lengthScale) const noexcept
{
    const float wanted = plainLengths[channel] * randomFactor * lengthScale;
    // Pulls the length toward the partner's: a partner of 100, a wanted 200 and smoothing of 0.5
    // give 150.
    const float smoothed =
        std::round((static_cast<float>(partner.fadeOut) - wanted) * settings.lengthSmoothing + wanted);
    return newGrain(partner.fadeOut, static_cast<int>(withinLimits(smoothed)),
                    static_cast<float>(voices[channel].ratioStep));
}

void GrainScheduler::startDueGrain(Channel channel, float lengthScale) noexcept
{
    const Tap first = tapAt(channel, 0);
    const Tap second = tapAt(channel, 1);
    if (first.isDue()) {
        // Drawn only when the left channel's first tap restarts, so the other grains reuse the
        // factor. The left channel must therefore be handled before the right.
        if (channel == Left)
            drawRandomFactor();
        setTap(channel, 0, nextGrain(channel, second, lengthScale));
    } else if (second.isDue()) {
        setTap(channel, 1, nextGrain(channel, first, lengthScale));
    }
}

void GrainScheduler::shortenGrains(Channel channel, float lengthScale) noexcept
{
    TapPair pair = tapsOf(channel);
    // A tap whose counter has passed its fade-in is fading out.
    const bool firstIsLeaving = pair[0].fadeIn < pair[0].counter;
    if (!firstIsLeaving && pair[0].fadeOut >= pair[1].counter)
        return;
    const std::size_t leaving = firstIsLeaving ? 0 : 1;
    const float longest = std::max(settings.minLength, plainLengths[channel] * lengthScale);
    if (static_cast<float>(pair[leaving].fadeOut) <= longest)
        return;
    shortenCrossfade(pair[leaving], pair[1 - leaving], static_cast<int>(longest));
    setTap(channel, 0, pair[0]);
    setTap(channel, 1, pair[1]);
}

void GrainScheduler::shortenCrossfade(Tap& leaving, Tap& entering, int length) noexcept
{
    const auto scale = static_cast<float>(length);
    // Keeps both taps at the same fraction of their fades, so their levels do not jump. A leaving
    // tap with fade-in 100, fade-out 400 and counter 300 is half out; cut to 200, its counter
    // becomes 200. The old lengths are needed here, so they are replaced afterwards.
    leaving.counter = static_cast<int>(progress(leaving.counter - leaving.fadeIn, leaving.fadeOut) * scale +
                                       static_cast<float>(leaving.fadeIn));
    leaving.fadeOut = length;
    entering.counter = static_cast<int>(scale * progress(entering.counter, entering.fadeIn));
    entering.fadeIn = entering.fadeOut = length;
}

void GrainScheduler::realign(float lengthScale) noexcept
{
    // Taken before the left channel starts a grain, so that lengths from the same moment are
    // compared. Until a length matches, the right channel runs on its own.
    const TapPair right = tapsOf(Right);
    const int leftLength = tapAt(Left, 0).length();
    paired = paired || leftLength == right[0].length() || leftLength == right[1].length();
    startDueGrain(Left, lengthScale);
    if (!paired)
        startDueGrain(Right, lengthScale);
    else if (right[0].isDue() || right[1].isDue())
        startRealignedGrain(right[0].isDue() ? 0 : 1, lengthScale);
    realigning = alignments[0] != Alignment::Done || alignments[1] != Alignment::Done;
}

void GrainScheduler::startRealignedGrain(std::size_t index, float lengthScale) noexcept
{
    const std::size_t other = 1 - index;
    const TapPair left = tapsOf(Left);
    // Only one tap bridges at a time. While the other does, this one follows the left channel's
    // grain.
    if (alignments[index] == Alignment::Done || alignments[other] == Alignment::Bridging) {
        const Tap& partner = alignments[other] == Alignment::Done ? tapAt(Right, other) : left[other];
        setTap(Right, index, nextGrain(Right, partner, lengthScale));
    } else if (alignments[index] == Alignment::Bridging) {
        setTap(Right, index, nextGrain(Right, left[other], lengthScale));
        alignments[index] = Alignment::Done;
    } else {
        // A bridging grain lasts just as long as the left grain has left, so both end together.
        // With 251 samples remaining the fades are 125 and 126. The next grain can then copy the
        // left channel's timing.
        const int length = std::max(left[index].length() - left[index].counter, 0);
        setTap(Right, index, newGrain(length / 2, length - length / 2, voices[Right].ratioStep));
        alignments[index] = Alignment::Bridging;
    }
}

} // namespace KV::DSP

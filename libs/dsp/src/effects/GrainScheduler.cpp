#include <dsp/effects/GrainScheduler.h>

#include <dsp/primitives/TauswortheGenerator.h>

#include <algorithm>
#include <cmath>

namespace KV::DSP {
namespace {

using Tap = GrainScheduler::Tap;

std::span<const float> sharedNoise()
{
    static const std::vector<float> table = createNoiseTable();
    return table;
}

/// An upward shift starts far behind and ends on the newest sample; a downward one falls behind from there.
Tap newGrain(int fadeIn, int fadeOut, double step)
{
    const double offset = step >= 0.0 ? -(fadeIn + fadeOut - 1) * step : 0.0;
    return {.fadeIn = fadeIn, .fadeOut = fadeOut, .offset = offset, .step = step};
}

/// A part without length counts as finished.
float progress(int counter, int length)
{
    return length > 0 ? static_cast<float>(counter) / static_cast<float>(length) : 1.0f;
}

} // namespace

GrainScheduler::GrainScheduler() : noise(sharedNoise()) {}

void GrainScheduler::configure(const Settings& newSettings) noexcept
{
    settings = newSettings;
    updateLengths();
}

void GrainScheduler::setShifts(float leftSemitones, float rightSemitones) noexcept
{
    if (voices[Left].semitones != voices[Right].semitones && leftSemitones == rightSemitones) {
        realigning = true;
        paired = false;
        alignments = {Alignment::Pending, Alignment::Pending};
    }
    voices[Left].semitones = leftSemitones;
    voices[Right].semitones = rightSemitones;
    for (Voice& voice : voices)
        voice.ratioStep = std::pow(1.0594631433486938, voice.semitones) - 1.0;
    updateLengths();
}

void GrainScheduler::updateLengths() noexcept
{
    for (Voice& voice : voices) {
        const float tracking = voice.semitones > 0.0f ? settings.lengthTracking : 0.2f * settings.lengthTracking;
        const float octaves = voice.semitones * (1.0f / 12.0f);
        voice.plainLength = std::ceil(withinLimits(settings.baseLength / (octaves * tracking + 1.0f)));
    }
}

float GrainScheduler::withinLimits(float length) const noexcept
{
    // In this order NaN, from a signal that overflowed, gives the lower limit.
    return std::min(std::max(settings.minLength * 0.5f, length), settings.maxLength * 0.5f);
}

void GrainScheduler::restart() noexcept
{
    realigning = false;
    for (Voice& voice : voices) {
        const auto half = static_cast<int>(voice.plainLength);
        voice.taps.fill(newGrain(half, half, voice.ratioStep));
        voice.taps[1].counter = half;
        voice.taps[1].offset += half * voice.ratioStep;
    }
}

float GrainScheduler::nextNoise() noexcept
{
    noiseIndex = (noiseIndex + 1) % noise.size();
    return noise[noiseIndex];
}

void GrainScheduler::drawRandomFactor() noexcept
{
    const float size = (1.0f - settings.randomFloor) * nextNoise() + settings.randomFloor;
    const float exponent = nextNoise() <= 0.5f ? size : -size;
    randomFactor = (std::pow(settings.randomBase, exponent) - 1.0f) * settings.randomAmount + 1.0f;
}

// The new grain fades in for as long as its partner fades out.
void GrainScheduler::startGrain(const Voice& voice, Tap& tap, const Tap& partner, float lengthScale) const noexcept
{
    const float wanted = voice.plainLength * randomFactor * lengthScale;
    const float smoothed =
        std::round((static_cast<float>(partner.fadeOut) - wanted) * settings.lengthSmoothing + wanted);
    tap = newGrain(partner.fadeOut, static_cast<int>(withinLimits(smoothed)), static_cast<float>(voice.ratioStep));
}

void GrainScheduler::startDueGrain(Channel channel, float lengthScale) noexcept
{
    Voice& voice = voices[channel];
    if (voice.taps[0].isDue()) {
        if (channel == Left)
            drawRandomFactor();
        startGrain(voice, voice.taps[0], voice.taps[1], lengthScale);
    } else if (voice.taps[1].isDue()) {
        startGrain(voice, voice.taps[1], voice.taps[0], lengthScale);
    }
}

void GrainScheduler::shortenCrossfade(Tap& leaving, Tap& entering, int length) noexcept
{
    const auto scale = static_cast<float>(length);
    leaving.counter = static_cast<int>(progress(leaving.counter - leaving.fadeIn, leaving.fadeOut) * scale +
                                       static_cast<float>(leaving.fadeIn));
    leaving.fadeOut = length;
    entering.counter = static_cast<int>(scale * progress(entering.counter, entering.fadeIn));
    entering.fadeIn = entering.fadeOut = length;
}

void GrainScheduler::realign(float lengthScale) noexcept
{
    const TapPair& right = voices[Right].taps;
    const int leftLength = voices[Left].taps[0].length();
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
    const TapPair& left = voices[Left].taps;
    Voice& right = voices[Right];
    Tap& tap = right.taps[index];
    if (alignments[index] == Alignment::Done || alignments[other] == Alignment::Bridging) {
        startGrain(right, tap, alignments[other] == Alignment::Done ? right.taps[other] : left[other], lengthScale);
    } else if (alignments[index] == Alignment::Bridging) {
        startGrain(right, tap, left[other], lengthScale);
        alignments[index] = Alignment::Done;
    } else {
        const int length = std::max(left[index].length() - left[index].counter, 0);
        tap = newGrain(length / 2, length - length / 2, right.ratioStep);
        alignments[index] = Alignment::Bridging;
    }
}

} // namespace KV::DSP

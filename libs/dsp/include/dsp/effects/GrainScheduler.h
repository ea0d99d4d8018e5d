#pragma once

#include <dsp/primitives/Float4.h>

#include <algorithm>
#include <array>
#include <span>

namespace KV::DSP {

/// Plans the grains of the pitch shifter. Each channel has two taps; one fades in while the other fades out. When the
/// channels come to the same shift, the right taps are brought into step with the left ones. Its owner's thread.
class GrainScheduler {
public:
    struct Tap {
        // In samples.
        int fadeIn = 0;
        int fadeOut = 0;
        int counter = 0;
        /// Where the tap reads, relative to the newest sample, and how that moves with each sample.
        double offset = 0.0;
        double step = 0.0;

        int length() const noexcept { return fadeIn + fadeOut; }
        bool isDue() const noexcept { return counter >= length(); }
    };
    using TapPair = std::array<Tap, 2>;

    struct Settings {
        // In samples.
        float minLength = 0.0f;
        float maxLength = 0.0f;
        float baseLength = 0.0f;
        /// How much an upward shift shortens the grains. A downward one lengthens them by a fifth of that.
        float lengthTracking = 0.0f;
        /// The share of the previous grain's length in the next one's.
        float lengthSmoothing = 0.0f;
        float randomBase = 1.0f;
        float randomFloor = 0.0f;
        float randomAmount = 0.0f;
        bool followsTransients = false;
    };

    /// The first construction builds the shared noise table.
    GrainScheduler();

    void configure(const Settings& newSettings) noexcept;
    void setShifts(float leftSemitones, float rightSemitones) noexcept;
    void restart() noexcept;

    /// Steps one sample on. A transient of 1 makes the grains as short as they can be.
    [[gnu::always_inline]] void advance(float transient) noexcept
    {
        for (Voice& voice : voices) {
            for (Tap& tap : voice.taps) {
                tap.offset += tap.step;
                ++tap.counter;
            }
        }
        const float lengthScale = 1.0f - transient;
        if (realigning)
            return realign(lengthScale);
        advanceVoice(Left, lengthScale);
        advanceVoice(Right, lengthScale);
    }

    const TapPair& tapsOf(Channel channel) const noexcept { return voices[channel].taps; }

private:
    struct Voice {
        TapPair taps;
        float semitones = 0.0f;
        /// The pitch ratio less one.
        double ratioStep = 0.0;
        /// Of half a grain, before chance and transients have their say.
        float plainLength = 0.0f;
    };

    /// Where a right tap is on its way into step: Bridging fills the time until its left twin starts again.
    enum class Alignment { Done, Pending, Bridging };

    void updateLengths() noexcept;
    float withinLimits(float length) const noexcept;
    void drawRandomFactor() noexcept;
    float nextNoise() noexcept;

    void startGrain(const Voice& voice, Tap& tap, const Tap& partner, float lengthScale) const noexcept;
    void startDueGrain(Channel channel, float lengthScale) noexcept;
    [[gnu::always_inline]] void advanceVoice(Channel channel, float lengthScale) noexcept
    {
        Voice& voice = voices[channel];
        if (settings.followsTransients)
            shortenGrains(voice, lengthScale);
        if (voice.taps[0].isDue() || voice.taps[1].isDue())
            startDueGrain(channel, lengthScale);
    }

    [[gnu::always_inline]] void shortenGrains(Voice& voice, float lengthScale) const noexcept
    {
        TapPair& taps = voice.taps;
        const bool firstIsLeaving = taps[0].fadeIn < taps[0].counter;
        if (!firstIsLeaving && taps[0].fadeOut >= taps[1].counter)
            return;
        Tap& leaving = taps[firstIsLeaving ? 0 : 1];
        const float longest = std::max(settings.minLength, voice.plainLength * lengthScale);
        if (static_cast<float>(leaving.fadeOut) > longest)
            shortenCrossfade(leaving, taps[firstIsLeaving ? 1 : 0], static_cast<int>(longest));
    }

    /// Squeezes a crossfade that is under way into `length` samples, keeping how far it has come.
    static void shortenCrossfade(Tap& leaving, Tap& entering, int length) noexcept;
    void realign(float lengthScale) noexcept;
    void startRealignedGrain(std::size_t index, float lengthScale) noexcept;

    std::array<Voice, 2> voices;
    Settings settings;
    std::array<Alignment, 2> alignments{};
    bool realigning = false;
    /// Realignment waits until a right grain is as long as the first left one.
    bool paired = false;
    std::span<const float> noise;
    std::size_t noiseIndex = 0;
    float randomFactor = 0.0f;
};

} // namespace KV::DSP

#pragma once

#include <dsp/primitives/Float4.h>
#include <dsp/primitives/WideVectors.h>

#include <algorithm>
#include <array>
#include <bit>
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
        taps.counter += ones;
        taps.offset += taps.step;
        const float lengthScale = 1.0f - transient;
        if (realigning)
            return realign(lengthScale);
        // A voice's crossfade and grains concern it alone, so each step can take both voices at once.
        if (settings.followsTransients)
            forEachVoice(crossfadesToShorten(lengthScale),
                         [&](Channel channel) { shortenGrains(channel, lengthScale); });
        forEachVoice(dueVoices(), [&](Channel channel) { startDueGrain(channel, lengthScale); });
    }

    TapPair tapsOf(Channel channel) const noexcept { return {tapAt(channel, 0), tapAt(channel, 1)}; }

    /// Every tap, side by side: the lanes hold the first tap left and right, then the second tap left and right.
    struct Lanes {
        Int4 fadeIn{};
        Int4 fadeOut{};
        Int4 counter{};
        Double4 offset{};
        Double4 step{};
    };
    const Lanes& lanes() const noexcept { return taps; }

private:
    struct Voice {
        float semitones = 0.0f;
        /// The pitch ratio less one.
        double ratioStep = 0.0;
    };

    /// Where a right tap is on its way into step: Bridging fills the time until its left twin starts again.
    enum class Alignment { Done, Pending, Bridging };

    static constexpr int laneOf(Channel channel, std::size_t tap) noexcept
    {
        return channel + 2 * static_cast<int>(tap);
    }
    Tap tapAt(Channel channel, std::size_t tap) const noexcept
    {
        const int lane = laneOf(channel, tap);
        return {.fadeIn = taps.fadeIn[lane],
                .fadeOut = taps.fadeOut[lane],
                .counter = taps.counter[lane],
                .offset = taps.offset[lane],
                .step = taps.step[lane]};
    }
    void setTap(Channel channel, std::size_t tap, const Tap& value) noexcept;

    /// Calls with Left, then Right, as far as their bits are set in a mask of lanes.
    template <class Call>
    static void forEachVoice(int laneMask, Call call)
    {
        if ((laneMask & 0b11) == 0) [[likely]]
            return;
        if ((laneMask & 1) != 0)
            call(Left);
        if ((laneMask & 2) != 0)
            call(Right);
    }
    /// The voices with a tap at the end of its grain.
    int dueVoices() const noexcept
    {
        // Those without both taps short of their ends: SSE2 compares for greater in one step, for at least in two.
        const Int4 unfinished = taps.fadeIn + taps.fadeOut > taps.counter;
        return ~signsOf(unfinished & __builtin_shufflevector(unfinished, unfinished, 2, 3, 0, 1));
    }
    /// The voices whose running crossfade is longer than the transient allows, in the terms of `shortenGrains`.
    int crossfadesToShorten(float lengthScale) const noexcept
    {
        const Int4 firstIsLeaving = taps.fadeIn < taps.counter;
        const Int4 secondCounter = __builtin_shufflevector(taps.counter, taps.counter, 2, 3, 0, 1);
        const Int4 running = firstIsLeaving | (taps.fadeOut < secondCounter);
        // A copy that is not const, as the conditional's operands must have one type.
        Int4 fadeOut = taps.fadeOut;
        const Int4 leavingFadeOut = firstIsLeaving ? fadeOut : __builtin_shufflevector(fadeOut, fadeOut, 2, 3, 0, 1);
        const Float4 longest = atLeast(plainLengths * lengthScale, minLengths);
        return signsOf(running & (toFloat(leavingFadeOut) > longest));
    }
    static int signsOf(Int4 mask) noexcept { return _mm_movemask_ps(std::bit_cast<__m128>(mask)); }

    /// 1 in every lane, defined out of the optimiser's sight: a vector whose value it sees it rebuilds at each use,
    /// where one in memory is an operand for free.
    [[gnu::visibility("hidden")]] static const Int4 ones;

    void updateLengths() noexcept;
    float withinLimits(float length) const noexcept;
    void drawRandomFactor() noexcept;
    float nextNoise() noexcept;

    Tap nextGrain(Channel channel, const Tap& partner, float lengthScale) const noexcept;
    void startDueGrain(Channel channel, float lengthScale) noexcept;
    void shortenGrains(Channel channel, float lengthScale) noexcept;

    /// Squeezes a crossfade that is under way into `length` samples, keeping how far it has come.
    static void shortenCrossfade(Tap& leaving, Tap& entering, int length) noexcept;
    void realign(float lengthScale) noexcept;
    void startRealignedGrain(std::size_t index, float lengthScale) noexcept;

    Lanes taps;
    std::array<Voice, 2> voices;
    /// Of half a grain in each voice, before chance and transients have their say.
    Float4 plainLengths{};
    Settings settings;
    /// The shortest grain in every lane, for the steps that test all taps at once.
    Float4 minLengths{};
    std::array<Alignment, 2> alignments{};
    bool realigning = false;
    /// Realignment waits until a right grain is as long as the first left one.
    bool paired = false;
    std::span<const float> noise;
    std::size_t noiseIndex = 0;
    float randomFactor = 0.0f;
};

} // namespace KV::DSP

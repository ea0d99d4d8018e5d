#pragma once

// The choices that decide which parameters the host sees. Any thread.

namespace KV::FXFDELAYZR::COMP {

enum class LineMode : unsigned { Single, Dual };
enum class DelayMode : unsigned { Modern, Analogue, TapeEcho, VintageDigital, Diffusion };
enum class ModulationMode : unsigned { NoFx, Phaser, Flanger, Chorus, FreqShifter, Filter, PitchShifter, MicroPitcher };
enum class TimeMode : unsigned { Straight, Dotted, Triplets, Milliseconds };

inline constexpr unsigned lineModeCount = 2;
inline constexpr unsigned delayModeCount = 5;
inline constexpr unsigned modulationModeCount = 8;
inline constexpr unsigned timeModeCount = 4;

/// Which of `count` equal parts of 0..1 a value lies in; the first for anything below, the last for anything above.
constexpr unsigned choiceIndex(float normalized, unsigned count) noexcept
{
    const float scaled = normalized * static_cast<float>(count);
    if (scaled >= static_cast<float>(count))
        return count - 1;
    return scaled > 0.0f ? static_cast<unsigned>(scaled) : 0;
}

} // namespace KV::FXFDELAYZR::COMP

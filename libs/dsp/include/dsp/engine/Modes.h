#pragma once

#include <algorithm>
#include <cstddef>

// What the selectors among the engine's parameters choose from, in the order of their ranges.
namespace KV::DSP {

enum class DelayStyle { Modern, Analogue, TapeEcho, VintageDigital, Diffusion };
inline constexpr int delayStyleCount = 5;

enum class ModulationMode { None, Phaser, Flanger, Chorus, FreqShifter, Filter, PitchShifter, MicroPitcher };
inline constexpr int modulationModeCount = 8;

enum class TimeMode { Straight, Dotted, Triplet, Free };
inline constexpr int timeModeCount = 4;

enum class Routing { Stereo, PingPong, PingPongReversed, DualSerial, DualParallel };

/// The line groups: one for single mode, two for dual mode.
enum Group : std::size_t { SingleGroup, GroupA, GroupB };
inline constexpr Group allGroups[] = {SingleGroup, GroupA, GroupB};

/// Which of `count` equal parts of the range from 0 to 1 holds the value.
template <class Choice = int>
constexpr Choice choiceOf(float value, int count) noexcept
{
    return static_cast<Choice>(std::min(static_cast<int>(value * static_cast<float>(count)), count - 1));
}

constexpr bool isOn(float value) noexcept
{
    return value >= 0.5f;
}

} // namespace KV::DSP

/*
 * Converts written values to normalized positions in two ways. Scales and sides are calculated
 * from the number in the text; choices and notes are found by asking the parameter what it shows
 * at a series of candidate positions. The second way depends on the parameter's current state, so
 * any switch that changes its display must be set beforehand.
 */
#include "Units.h"

#include <fxf/component/ParameterBase.h>

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace generator {
namespace {

using KV::FXF::COMP::ParameterBase;

double gainOf(double decibels)
{
    return std::pow(10.0, decibels / 20.0);
}

/// The level controls are linear in decibels, less an offset that makes their lowest position silent.
double levelPosition(double decibels)
{
    constexpr double offset = 0.012345679;
    constexpr double highestGain = 3.9810717;
    // Squeezes the gain from 0..highest into offset..highest, so that the logarithm below is 0 at
    // silence and 1 at 12 dB. At 0 dB the position is about 0.762.
    const double gain = gainOf(decibels) / highestGain * (highestGain - offset) + offset;
    return std::log(gain / offset) / std::log(highestGain / offset);
}

/// The control covers the MIDI notes 15 to 135.
double cutoffPosition(double hertz)
{
    // 440 Hz is note 69, which gives (69 - 15) / 120 = 0.45.
    return (69.0 + 12.0 * std::log2(hertz / 440.0) - 15.0) / 120.0;
}

/// The lower half of the control is for the slow shifts up to 10 Hz.
double shiftPosition(double hertz)
{
    // Both halves meet at 0.5: 5 Hz gives 0.25, 10 Hz gives 0.5 and 1000 Hz gives 0.5 + 990 / 1980
    // = 1.
    return hertz < 10.0 ? hertz / 20.0 : 0.5 + (hertz - 10.0) / 1980.0;
}

/// The middle of a semitone's part of the range, where rounding cannot tip it into the next.
double semitonePosition(double steps)
{
    if (steps != std::floor(steps))
        throw std::invalid_argument("expected whole semitones");
    // No shift gives 12.5 / 24, about 0.521. At +12 the result is 24.5 / 24, which
    // Scale::normalize clamps to 1.
    return (steps + 12.5) / 24.0;
}

float positionShowing(const ParameterBase& parameter, const std::vector<float>& positions, const std::string& text)
{
    std::vector<std::string> shown;
    for (const float position : positions) {
        shown.push_back(parameter.valueText(position));
        // The match is exact, and the first position wins if several show the same text. Without a
        // match, the collected texts become the list in the error.
        if (shown.back() == text)
            return position;
    }
    throw std::invalid_argument(fmt::format("expected one of: {}", fmt::join(shown, ", ")));
}

} // namespace

const Scale percent{"%", 0, 100};
const Scale feedbackPercent{"%", 0, 120};
const Scale widthPercent{"%", 0, 200};
const Scale level{" dB", -36, 12, levelPosition};
const Scale duckerDepth{" dB", 0, 60};
// Runs backwards: 0 dB is position 0, and -60 dB is 0.999.
const Scale duckerThreshold{" dB", -60, 0, [](double decibels) { return 1.0 - gainOf(decibels); }};
const Scale duckerRelease{" ms", 200, 7500};
const Scale delayMilliseconds{" ms", 0, 2000};
const Scale feelMilliseconds{" ms", -125, 125};
const Scale offsetMilliseconds{" ms", 0, 25};
// Two decades over the whole range, so 100 Hz lies at 0.5.
const Scale lowCutHertz{" Hz", 10, 1000, [](double hertz) { return std::log10(hertz / 10.0) / 2.0; }};
const Scale highCutHertz{" Hz", 200, 20000};
const Scale cutoffHertz{" Hz", 20, 19900, cutoffPosition};
const Scale rateHertz{" Hz", 0.1, 10, [](double hertz) { return std::log10(hertz / 0.1) / 2.0; }};
const Scale shiftHertz{" Hz", 0, 1000, shiftPosition};
const Scale semitones{" st", -12, 12, semitonePosition};

float Scale::normalize(const std::string& text) const
{
    const char* const end = text.data() + text.size();
    double number = 0.0;
    // std::from_chars does not accept a leading plus sign, so it is skipped here.
    const auto [rest, error] = std::from_chars(text.data() + (text.starts_with('+') ? 1 : 0), end, number);
    // The remainder must equal the unit exactly, including its blank: "350 ms" passes and "350ms"
    // does not. The range test is negated as a whole so that it also rejects NaN, which
    // std::from_chars can read.
    if (error != std::errc() || std::string_view(rest, end) != unit || !(number >= lowest && number <= highest))
        throw std::invalid_argument(fmt::format("expected {}{} to {}{}", lowest, unit, highest, unit));
    const double position = curve ? curve(number) : (number - lowest) / (highest - lowest);
    return static_cast<float>(std::clamp(position, 0.0, 1.0));
}

float Sides::normalize(const std::string& text) const
{
    const std::size_t gap = text.rfind(' ');
    const std::string side = gap == std::string::npos ? "" : text.substr(gap + 1);
    if (side != below && side != above)
        throw std::invalid_argument(fmt::format("expected a percentage, then '{}' or '{}'", below, above));
    // Half the range lies on either side of the centre: "30% left" gives 0.5 - 0.5 * 0.3 = 0.35,
    // and "30% right" gives 0.65.
    return 0.5f + (side == below ? -0.5f : 0.5f) * percent.normalize(text.substr(0, gap));
}

float choicePosition(const ParameterBase& parameter, const std::string& text)
{
    const unsigned count = parameter.hasFlag(ParameterBase::Toggle) ? 2 : parameter.numSteps;
    std::vector<float> positions;
    // The steps include both ends of the range: four of them lie at 0, 1/3, 2/3 and 1. At least
    // two are needed for the division.
    for (unsigned step = 0; step < count; ++step)
        positions.push_back(static_cast<float>(step) / static_cast<float>(count - 1));
    return positionShowing(parameter, positions, text);
}

float notePosition(const ParameterBase& parameter, unsigned noteCount, const std::string& text)
{
    std::vector<float> positions;
    // Takes the middle of each part, away from the borders: with eight notes the first is at
    // 0.0625 and the last at 0.9375.
    for (unsigned note = 0; note < noteCount; ++note)
        positions.push_back((static_cast<float>(note) + 0.5f) / static_cast<float>(noteCount));
    return positionShowing(parameter, positions, text);
}

} // namespace generator

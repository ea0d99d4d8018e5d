#pragma once

// From the values that a person writes to the 0..1 of a parameter. Any thread. All throw std::invalid_argument with the
// reason.

#include <string>
#include <string_view>

namespace KV::FXF::COMP {
class ParameterBase;
}

namespace generator {

/// A number with a unit, such as "350 ms" or "40%".
struct Scale {
    std::string_view unit;
    double lowest;
    double highest;
    /// Linear if null.
    double (*curve)(double) = nullptr;

    float normalize(const std::string& text) const;
};

/// A share to one side of the centre, such as "30% left".
struct Sides {
    std::string_view below;
    std::string_view above;

    float normalize(const std::string& text) const;
};

extern const Scale percent, feedbackPercent, widthPercent, level, duckerDepth, duckerThreshold, duckerRelease,
    delayMilliseconds, feelMilliseconds, offsetMilliseconds, lowCutHertz, highCutHertz, cutoffHertz, rateHertz,
    shiftHertz, semitones;

/// The position of a switch or selector at which the parameter shows this text.
float choicePosition(const KV::FXF::COMP::ParameterBase& parameter, const std::string& text);

/// The middle of the part of the range, one of `noteCount`, in which the parameter now shows this note.
float notePosition(const KV::FXF::COMP::ParameterBase& parameter, unsigned noteCount, const std::string& text);

} // namespace generator

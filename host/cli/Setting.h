#pragma once

// Values as they are given on the command line. The parsers throw `UsageError`.

#include <string>

class AAX_IParameter;

namespace host {
class Instance;
}

namespace host::cli {

/// Reads a whole text as a number within the bounds; `what` names it in the error.
double parseNumber(std::string_view text, double lowest, double highest, const std::string& what);

/// Marks a fraction of the control's travel, for every parameter: "@0.25".
inline constexpr char fractionMark = '@';

/// "P=V": V is a text such as the parameter shows ("250 ms", "4"), or a fraction of its travel from 0 to 1: "@0.25",
/// or a bare number where the parameter shows none.
struct Setting {
    std::string parameter;
    std::string value;

    static Setting parse(std::string_view text);

    /// The normalized value at which the parameter shows the text, as the editor shows it after the change. Throws
    /// `UsageError` for an unknown parameter, and for a value that it does not take, with its choices or its range.
    double normalizedIn(Instance& instance) const;
};

/// "SECONDS:P=V"
struct AutomationPoint {
    double seconds = 0.0;
    Setting setting;

    static AutomationPoint parse(std::string_view text);
};

inline constexpr double longestSeconds = 1e6;

} // namespace host::cli

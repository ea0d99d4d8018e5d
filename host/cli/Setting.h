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

/// "P=V": V is a bare number, the normalized value from 0 to 1, or a text such as the parameter shows ("250 ms").
struct Setting {
    std::string parameter;
    std::string value;

    static Setting parse(std::string_view text);

    /// The normalized value that the parameter's own conversion gives. Throws `UsageError` for an unknown parameter,
    /// and for a value that it does not take, with its choices or its range.
    double normalizedIn(const Instance& instance) const;
};

/// "SECONDS:P=V"
struct AutomationPoint {
    double seconds = 0.0;
    Setting setting;

    static AutomationPoint parse(std::string_view text);
};

inline constexpr double longestSeconds = 1e6;

} // namespace host::cli

#pragma once

// Values as they are given on the command line. The parsers throw `Error`.

#include <string>

namespace host::cli {

/// Reads a whole text as a number within the bounds; `what` names it in the error.
double parseNumber(std::string_view text, double lowest, double highest, const std::string& what);

/// "P=V"
struct Setting {
    std::string parameter;
    double value = 0.0;

    static Setting parse(std::string_view text);
};

/// "SECONDS:P=V"
struct AutomationPoint {
    double seconds = 0.0;
    Setting setting;

    static AutomationPoint parse(std::string_view text);
};

inline constexpr double longestSeconds = 1e6;

} // namespace host::cli

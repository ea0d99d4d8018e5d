#pragma once

// A parameter's values as the plug-in shows them, read back as a host's text entry does. Main thread only.

#include <optional>
#include <string>

class AAX_IParameter;

namespace host::cli {

/// The normalized value at which the parameter shows `text` ("Tape Echo", "250 ms", "40%"), blanks and case aside.
/// The plug-in's own conversion reads no more than a leading number as the normalized value, so the host asks for the
/// parameter's texts and finds the value among them: a choice's own value, or for a number the value in the middle of
/// those that show it, in as few digits as come as close to it as a float can. A bare number ("4", "-12") is a whole
/// text. A text with one number may name the part of a longer
/// text that it matches ("40%" is the wet share of " 60% /  40%"). Nothing when no value shows it.
std::optional<double> normalizedFromShownText(const AAX_IParameter& parameter, const std::string& text);

/// What the parameter takes, in its own words: `one of "Modern", "Analogue", ...`, or `a value from "0 ms" to "2000
/// ms"`.
std::string describeShownValues(const AAX_IParameter& parameter);

} // namespace host::cli

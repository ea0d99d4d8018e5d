#pragma once

// A parameter's values as the plug-in shows them, read back as a host's text entry does. Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace host::cli {

class Sweep;

/// The texts that a parameter shows across its travel, read once, and the values at which it shows a typed text.
class ShownValues {
public:
    /// The text that the parameter shows at a normalized value.
    using TextAt = std::function<std::string(double)>;

    /// What a typed text is read as: the value meant, or the texts of two stretches of the travel that both show it.
    struct Reading {
        std::optional<double> value;
        std::optional<std::pair<std::string, std::string>> twoPlaces;
    };

    explicit ShownValues(TextAt textAt);
    ShownValues(ShownValues&&) noexcept;
    ShownValues& operator=(ShownValues&&) noexcept;
    ~ShownValues();

    /// Whether every value shows the same text: a placeholder, or a text that tells something other than the value.
    bool showOneText() const;

    /// Whether some values show a bare number ("4", "-12", "1.40"), which a bare number typed then means.
    bool includeBareNumbers() const;

    /// The value at which the parameter shows `text` ("Tape Echo", "250 ms", "40%"), blanks and case aside: a choice's
    /// own value, or for a number the value in the middle of those that show it. Every number typed must be the one in
    /// its place, between the same words, rounded as the parameter rounds it; texts that show it with all its decimals
    /// go before those that round it. A text of one number may also name the part of a longer text between the same
    /// words, the last such part ("40%" is the wet share of " 60% /  40%"). A bare number ("4", "-12") is a whole text.
    Reading read(const std::string& text) const;

    /// What the parameter takes, in its own words: `one of "Modern", "Analogue", ...`, or `a value from "0 ms" to
    /// "2000 ms"`.
    std::string described() const;

private:
    std::unique_ptr<const Sweep> sweep;
};

} // namespace host::cli

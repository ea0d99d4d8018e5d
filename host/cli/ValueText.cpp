#include "ValueText.h"

#include <aax/AAX_IParameter.h>

#include <fmt/core.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <regex>
#include <vector>

namespace host::cli {

namespace {

/// The texts are read at this many even steps, which no parameter's choices outnumber.
constexpr int sweepSteps = 1024;
/// A parameter that shows no more texts than this has choices, each with a value of its own.
constexpr std::size_t mostChoices = 64;
/// Beyond this many choices, the range reads better than the list.
constexpr std::size_t mostChoicesListed = 24;
constexpr int halvings = 48;
constexpr int mostDecimals = 9;
/// A fraction in this many decimals is a round one, which a number's text is taken at wherever it shows it.
constexpr int roundDecimals = 2;
/// A few of a float's steps, which the plug-in's values are, and closer than any two values whose texts differ.
constexpr double hair = 1e-6;

double sweepPoint(int step)
{
    return static_cast<double>(step) / sweepSteps;
}

/// Blanks and case aside, as a user types it.
std::string keyOf(std::string_view text)
{
    std::string key;
    for (const unsigned char letter : text) {
        if (std::isspace(letter) == 0)
            key += static_cast<char>(std::tolower(letter));
    }
    return key;
}

/// For a message: without the blanks that line the plug-in's numbers up.
std::string tidied(const std::string& text)
{
    std::string tidy;
    for (const char letter : text) {
        if (letter != ' ' || (!tidy.empty() && tidy.back() != ' '))
            tidy += letter;
    }
    while (!tidy.empty() && tidy.back() == ' ')
        tidy.pop_back();
    return tidy;
}

/// A number, with as many decimals as it is shown with, or the letters between two numbers.
struct Token {
    bool isNumber = false;
    std::string word;
    double number = 0.0;
    int decimals = 0;
};

/// A number too large for a double is beyond every value that a parameter shows, and one too small is nought.
double numberOf(std::string_view digits)
{
    const bool negative = digits.starts_with('-');
    if (digits.starts_with('+') || negative)
        digits.remove_prefix(1);
    double number = 0.0;
    if (std::from_chars(digits.data(), digits.data() + digits.size(), number).ec == std::errc::result_out_of_range) {
        const std::string_view whole = digits.substr(0, digits.find('.'));
        number = whole.find_first_not_of('0') == std::string_view::npos ? 0.0 : std::numeric_limits<double>::infinity();
    }
    return negative ? -number : number;
}

std::vector<Token> tokensOf(const std::string& key)
{
    static const std::regex number(R"([+-]?(\d+(\.(\d*))?|\.(\d+)))");
    std::vector<Token> tokens;
    std::size_t wordStart = 0;
    for (auto found = std::sregex_iterator(key.begin(), key.end(), number); found != std::sregex_iterator(); ++found) {
        const std::smatch& match = *found;
        if (const auto start = static_cast<std::size_t>(match.position()); start > wordStart)
            tokens.push_back(
                {.isNumber = false, .word = key.substr(wordStart, start - wordStart), .number = 0.0, .decimals = 0});
        const int decimals = static_cast<int>(match[3].matched ? match.length(3) : match.length(4));
        tokens.push_back({.isNumber = true, .word = {}, .number = numberOf(match.str()), .decimals = decimals});
        wordStart = match.position() + match.length();
    }
    if (wordStart < key.size())
        tokens.push_back({.isNumber = false, .word = key.substr(wordStart), .number = 0.0, .decimals = 0});
    return tokens;
}

/// Where a typed number stands in the texts that a parameter shows.
class NumberPattern {
public:
    explicit NumberPattern(const std::string& typedKey) : tokens(tokensOf(typedKey))
    {
        numbers = std::ranges::count_if(tokens, &Token::isNumber);
        const auto last = std::ranges::find_if(tokens.rbegin(), tokens.rend(), &Token::isNumber);
        if (last != tokens.rend()) {
            wanted = last->number;
            lastNumber = static_cast<std::size_t>(tokens.rend() - last) - 1;
        }
    }

    bool hasNumber() const noexcept { return numbers > 0; }

    /// Whether the shown text holds the typed number, rounded as the text rounds it.
    bool isShownIn(const std::string& shownKey) const
    {
        const std::optional<Token> field = fieldIn(tokensOf(shownKey));
        return field && std::abs(field->number - wanted) <= 0.5 * std::pow(10.0, -field->decimals) * (1.0 + 1e-9);
    }

    /// Whether the shown number has the typed one's sign, which tells "0.0dB" from "-0.0dB".
    bool hasTypedSign(const std::string& shownKey) const
    {
        const std::optional<Token> field = fieldIn(tokensOf(shownKey));
        return field && std::signbit(field->number) == std::signbit(wanted);
    }

    /// How the shown number lies from the typed one: -1 below, 1 above, 0 with no number in the typed one's place.
    int sideIn(const std::string& shownKey) const
    {
        const std::optional<Token> field = fieldIn(tokensOf(shownKey));
        if (!field)
            return 0;
        return field->number < wanted ? -1 : 1;
    }

private:
    /// Several numbers must come in the same words; one may stand between the same words in a longer text, and the
    /// last place that fits is the one meant.
    std::optional<Token> fieldIn(const std::vector<Token>& shown) const
    {
        // A bare number is a whole text, not the part of one: "7" is not the wet share of " 93% /  7%".
        if (tokens.size() == 1 && numbers == 1)
            return shown.size() == 1 && shown[0].isNumber ? std::optional(shown[0]) : std::nullopt;
        if (numbers > 1) {
            const bool same = std::ranges::equal(shown, tokens, [](const Token& a, const Token& b) {
                return a.isNumber == b.isNumber && a.word == b.word;
            });
            return same ? std::optional(shown[lastNumber]) : std::nullopt;
        }
        const auto wordAt = [](const std::vector<Token>& list, std::size_t index) {
            return index < list.size() && !list[index].isNumber ? list[index].word : std::string();
        };
        const std::string before = lastNumber > 0 ? wordAt(tokens, lastNumber - 1) : std::string();
        const std::string after = wordAt(tokens, lastNumber + 1);
        std::optional<Token> field;
        for (std::size_t index = 0; index < shown.size(); ++index) {
            if (shown[index].isNumber && (index > 0 ? wordAt(shown, index - 1) : std::string()).ends_with(before) &&
                wordAt(shown, index + 1).starts_with(after))
                field = shown[index];
        }
        return field;
    }

    std::vector<Token> tokens;
    std::ptrdiff_t numbers = 0;
    std::size_t lastNumber = 0;
    double wanted = 0.0;
};

/// The parameter's texts across its travel, with the stretches that show the same one.
class Sweep {
public:
    using Shows = std::function<bool(double)>;

    struct Run {
        int firstStep;
        int lastStep;
        std::string key;
    };

    explicit Sweep(const AAX_IParameter& parameter) : parameter(parameter)
    {
        for (int step = 0; step <= sweepSteps; ++step) {
            std::string key = keyAt(sweepPoint(step));
            if (runs.empty() || runs.back().key != key)
                runs.push_back({step, step, std::move(key)});
            else
                runs.back().lastStep = step;
        }
    }

    std::string shownAt(double normalized) const { return parameter.TextFromNormalized(normalized).value_or(""); }
    std::string keyAt(double normalized) const { return keyOf(shownAt(normalized)); }

    const std::vector<Run>& stretches() const noexcept { return runs; }
    bool hasChoices() const noexcept { return runs.size() >= 2 && runs.size() <= mostChoices; }

    /// Among choices, each has the value where the parameter's steps put it, as the editor snaps to them.
    std::optional<double> choiceValue(const std::string& typedKey) const
    {
        const auto run = std::ranges::find(runs, typedKey, &Run::key);
        if (run == runs.end())
            return std::nullopt;
        const double step = static_cast<double>(run - runs.begin()) / static_cast<double>(runs.size() - 1);
        if (hasChoices() && keyAt(step) == typedKey)
            return step;
        return middleOfShowing([&](double normalized) { return keyAt(normalized) == typedKey; },
                               sweepPoint(run->firstStep));
    }

    std::optional<double> numberValue(const NumberPattern& pattern) const
    {
        const auto shows = [&](double normalized) { return pattern.isShownIn(keyAt(normalized)); };
        const auto signedAlike = [&](double normalized) { return pattern.hasTypedSign(keyAt(normalized)); };
        const auto middleOf = [&](double inside) { return middleOfNumber(shows, signedAlike, inside); };
        for (int step = 0; step <= sweepSteps; ++step) {
            if (shows(sweepPoint(step)))
                return middleOf(sweepPoint(step));
        }
        // Between two steps, where the number passes the one typed.
        for (int step = 0; step < sweepSteps; ++step) {
            double low = sweepPoint(step);
            double high = sweepPoint(step + 1);
            const int lowSide = pattern.sideIn(keyAt(low));
            if (lowSide == 0 || pattern.sideIn(keyAt(high)) != -lowSide)
                continue;
            for (int halving = 0; halving < halvings; ++halving) {
                const double middle = (low + high) / 2.0;
                if (shows(middle))
                    return middleOf(middle);
                const int side = pattern.sideIn(keyAt(middle));
                if (side == 0)
                    break;
                (side == lowSide ? low : high) = middle;
            }
        }
        return std::nullopt;
    }

private:
    /// The value with the fewest digits in the middle of the values around `inside` that show the word.
    static double middleOfShowing(const Shows& shows, double inside)
    {
        const double low = edgeOfShowing(shows, inside, -1.0 / sweepSteps);
        const double high = edgeOfShowing(shows, inside, 1.0 / sweepSteps);
        if (const std::optional<double> end = endOf(low, high))
            return *end;
        const double middle = (low + high) / 2.0;
        for (int decimals = 0; decimals <= mostDecimals; ++decimals) {
            const double scale = std::pow(10.0, decimals);
            const double rounded = std::round(middle * scale) / scale;
            if (rounded >= low && rounded <= high && shows(rounded))
                return rounded;
        }
        return middle;
    }

    /// The middle of the values around `inside` whose text holds the typed number, as the number is shown: with the
    /// texts' own rounding, "50%" is in the middle of those that show "50.0 %". It takes the fewest digits that stay
    /// within a ten-thousandth of those values' span, so that "40%" is 0.4 and not a float's step beside it. Where
    /// "-0.0dB" and "0.0dB" meet is the typed zero itself, on the side of its sign. An end of the travel, or a round
    /// fraction, that shows it is the value meant: "100%" of the mix is all of it.
    static double middleOfNumber(const Shows& shows, const Shows& signedAlike, double inside)
    {
        constexpr double closeness = 1e-4;
        const double low = edgeOfShowing(shows, inside, -1.0 / sweepSteps);
        const double high = edgeOfShowing(shows, inside, 1.0 / sweepSteps);
        if (low <= hair && standsFor(shows, 0.0))
            return 0.0;
        if (high >= 1.0 - hair && standsFor(shows, 1.0))
            return 1.0;
        if (signedAlike(low) != signedAlike(high)) {
            double alike = signedAlike(low) ? low : high;
            double other = signedAlike(low) ? high : low;
            for (int halving = 0; halving < halvings; ++halving) {
                const double between = (alike + other) / 2.0;
                (signedAlike(between) ? alike : other) = between;
            }
            return alike;
        }
        for (int decimals = 0; decimals <= roundDecimals; ++decimals) {
            const double scale = std::pow(10.0, decimals);
            if (const double round = std::ceil((low - hair) * scale) / scale;
                round <= high + hair && standsFor(shows, round))
                return round;
        }
        const double middle = (low + high) / 2.0;
        for (int decimals = 0; decimals <= mostDecimals; ++decimals) {
            const double scale = std::pow(10.0, decimals);
            const double rounded = std::round(middle * scale) / scale;
            if (std::abs(rounded - middle) <= closeness * (high - low) && shows(rounded))
                return rounded;
        }
        return middle;
    }

    /// Whether the value shows the text, or a word in its place that it alone shows, between values that show the
    /// text or at an end of the travel: "Stereo" is the "100%" of the width, and "Mono" its "0%".
    static bool standsFor(const Shows& shows, double point)
    {
        return shows(point) || ((point <= 0.0 || shows(point - hair)) && (point >= 1.0 || shows(point + hair)));
    }

    /// The end of the travel that the values from `low` to `high` reach.
    static std::optional<double> endOf(double low, double high)
    {
        if (low == 0.0)
            return 0.0;
        if (high == 1.0)
            return 1.0;
        return std::nullopt;
    }

    static double edgeOfShowing(const Shows& shows, double inside, double step)
    {
        for (;;) {
            const double next = std::clamp(inside + step, 0.0, 1.0);
            if (next == inside)
                return inside;
            if (!shows(next)) {
                double outside = next;
                for (int halving = 0; halving < halvings; ++halving) {
                    const double middle = (inside + outside) / 2.0;
                    (shows(middle) ? inside : outside) = middle;
                }
                return inside;
            }
            inside = next;
        }
    }

    const AAX_IParameter& parameter;
    std::vector<Run> runs;
};

} // namespace

std::optional<double> normalizedFromShownText(const AAX_IParameter& parameter, const std::string& text)
{
    const std::string typedKey = keyOf(text);
    const Sweep sweep(parameter);

    // The plug-in's own reading, where it gives what was typed.
    if (const std::optional<double> own = parameter.NormalizedFromText(text);
        own && *own >= 0.0 && *own <= 1.0 && sweep.keyAt(*own) == typedKey)
        return own;
    if (sweep.hasChoices()) {
        if (const std::optional<double> choice = sweep.choiceValue(typedKey))
            return choice;
    }
    if (const NumberPattern pattern(typedKey); pattern.hasNumber()) {
        if (const std::optional<double> number = sweep.numberValue(pattern))
            return number;
    }
    // A word that a continuous parameter shows at one end or in its middle: "Off", "Stereo".
    return sweep.choiceValue(typedKey);
}

std::string describeShownValues(const AAX_IParameter& parameter)
{
    const Sweep sweep(parameter);
    if (sweep.stretches().size() <= mostChoicesListed) {
        std::string choices;
        for (const Sweep::Run& run : sweep.stretches())
            choices +=
                fmt::format("{}\"{}\"", choices.empty() ? "" : ", ", tidied(sweep.shownAt(sweepPoint(run.firstStep))));
        return "one of " + choices;
    }
    return fmt::format("a value from \"{}\" to \"{}\"", tidied(sweep.shownAt(0.0)), tidied(sweep.shownAt(1.0)));
}

} // namespace host::cli

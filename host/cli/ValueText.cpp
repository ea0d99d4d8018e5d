#include "ValueText.h"

#include "Quoting.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace host::cli {

namespace {

/// The texts are read at this many even steps, which no parameter's choices outnumber.
constexpr int sweepSteps = 1024;
constexpr double sweepStep = 1.0 / sweepSteps;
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

using Shows = std::function<bool(double)>;

double sweepPoint(int step)
{
    return static_cast<double>(step) / sweepSteps;
}

/// Blanks and case aside, as a user types it; but blanks between two digits keep the numbers apart, so that "4 0%" is
/// not "40%".
std::string keyOf(std::string_view text)
{
    const auto isDigit = [](unsigned char letter) { return std::isdigit(letter) != 0; };
    std::string key;
    bool blanksBefore = false;
    for (const unsigned char letter : text) {
        if (std::isspace(letter) != 0) {
            blanksBefore = true;
            continue;
        }
        if (blanksBefore && !key.empty() && isDigit(key.back()) && isDigit(letter))
            key += ' ';
        blanksBefore = false;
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

bool holdsNumber(const std::string& key)
{
    return std::ranges::any_of(key, [](unsigned char letter) { return std::isdigit(letter) != 0; });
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

std::size_t digitsFrom(std::string_view text, std::size_t start)
{
    std::size_t end = start;
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])) != 0)
        ++end;
    return end - start;
}

/// The number that starts the text, with its sign: "-12", "1.40", ".5". A point with no digit after it is a word: the
/// dot of a dotted note, "1/4.".
std::optional<Token> numberStarting(std::string_view text, std::size_t& length)
{
    const std::size_t sign = text.starts_with('+') || text.starts_with('-') ? 1 : 0;
    const std::size_t whole = digitsFrom(text, sign);
    const std::size_t point = sign + whole;
    const std::size_t decimals = point < text.size() && text[point] == '.' ? digitsFrom(text, point + 1) : 0;
    if (whole == 0 && decimals == 0)
        return std::nullopt;
    length = decimals > 0 ? point + 1 + decimals : point;
    return Token{.isNumber = true,
                 .word = {},
                 .number = numberOf(text.substr(0, length)),
                 .decimals = static_cast<int>(decimals)};
}

/// The numbers and the words between them, in one pass that holds no more than a token, so that a typed text of any
/// length is read.
std::vector<Token> tokensOf(std::string_view key)
{
    std::vector<Token> tokens;
    std::string word;
    for (std::size_t start = 0; start < key.size();) {
        std::size_t length = 0;
        if (std::optional<Token> number = numberStarting(key.substr(start), length)) {
            if (!word.empty())
                tokens.push_back({.isNumber = false, .word = std::exchange(word, {}), .number = 0.0, .decimals = 0});
            tokens.push_back(*number);
            start += length;
        } else {
            word += key[start++];
        }
    }
    if (!word.empty())
        tokens.push_back({.isNumber = false, .word = word, .number = 0.0, .decimals = 0});
    return tokens;
}

/// A typed text held against the texts that a parameter shows, number by number with the words between them.
class TypedText {
public:
    explicit TypedText(const std::string& key) : tokens(tokensOf(key))
    {
        for (std::size_t index = 0; index < tokens.size(); ++index) {
            if (tokens[index].isNumber) {
                numbers.push_back(tokens[index]);
                lastNumber = index;
            }
        }
    }

    bool hasNumber() const noexcept { return !numbers.empty(); }

    /// Whether the shown text holds every typed number in its place, each rounded as the text rounds it.
    bool isShownIn(const std::string& shownKey) const
    {
        const std::vector<Token> places = placesIn(tokensOf(shownKey));
        return !places.empty() && std::ranges::equal(places, numbers, holds);
    }

    /// Whether the shown numbers have the typed ones' signs, which tells "0.0dB" from "-0.0dB".
    bool hasTypedSigns(const std::string& shownKey) const
    {
        const std::vector<Token> places = placesIn(tokensOf(shownKey));
        return !places.empty() && std::ranges::equal(places, numbers, [](const Token& shown, const Token& typed) {
            return std::signbit(shown.number) == std::signbit(typed.number);
        });
    }

    /// The decimals of the shown numbers in the typed ones' places, which tell a stretch of "9.98 Hz" from the one of
    /// "10.0 Hz" beside it, though both hold a typed 9.98.
    std::vector<int> decimalsIn(const std::string& shownKey) const
    {
        std::vector<int> decimals;
        std::ranges::transform(placesIn(tokensOf(shownKey)), std::back_inserter(decimals), &Token::decimals);
        return decimals;
    }

    /// Whether the shown numbers have at least the typed ones' decimals, and so show them as they were typed.
    bool isShownWhole(const std::string& shownKey) const
    {
        const std::vector<int> decimals = decimalsIn(shownKey);
        return !decimals.empty() && std::ranges::equal(decimals, numbers, [](int shown, const Token& typed) {
            return shown >= typed.decimals;
        });
    }

    /// How the shown text lies from the typed one at the first number that differs: -1 below, 1 above, and 0 with no
    /// numbers in the typed ones' places.
    int sideIn(const std::string& shownKey) const
    {
        const std::vector<Token> places = placesIn(tokensOf(shownKey));
        if (places.empty())
            return 0;
        const auto differs = std::ranges::mismatch(places, numbers, holds);
        return differs.in1 != places.end() && differs.in1->number < differs.in2->number ? -1 : 1;
    }

private:
    static bool holds(const Token& shown, const Token& typed)
    {
        return std::abs(shown.number - typed.number) <= 0.5 * std::pow(10.0, -shown.decimals) * (1.0 + 1e-9);
    }

    /// The shown numbers that stand in the places of the typed ones, or none where the words differ.
    std::vector<Token> placesIn(const std::vector<Token>& shown) const
    {
        const bool sameWords = std::ranges::equal(
            shown, tokens, [](const Token& a, const Token& b) { return a.isNumber == b.isNumber && a.word == b.word; });
        if (sameWords) {
            std::vector<Token> places;
            std::ranges::copy_if(shown, std::back_inserter(places), &Token::isNumber);
            return places;
        }
        // One number may stand between the same words in a longer text, and the last place that fits is the one
        // meant. A bare number is a whole text, not the part of one: "7" is not the wet share of " 93% /  7%".
        if (numbers.size() != 1 || tokens.size() == 1)
            return {};
        const auto wordAt = [](const std::vector<Token>& list, std::size_t index) {
            return index < list.size() && !list[index].isNumber ? list[index].word : std::string();
        };
        const std::string before = lastNumber > 0 ? wordAt(tokens, lastNumber - 1) : std::string();
        const std::string after = wordAt(tokens, lastNumber + 1);
        std::vector<Token> place;
        for (std::size_t index = 0; index < shown.size(); ++index) {
            if (shown[index].isNumber && (index > 0 ? wordAt(shown, index - 1) : std::string()).ends_with(before) &&
                wordAt(shown, index + 1).starts_with(after))
                place = {shown[index]};
        }
        return place;
    }

    std::vector<Token> tokens;
    std::vector<Token> numbers;
    std::size_t lastNumber = 0;
};

/// Values from `low` to `high` that show one text, or a typed number in these forms, each the decimals of its numbers.
struct Stretch {
    using Form = std::vector<int>;

    double low;
    double high;
    std::vector<Form> forms = {};

    bool holds(double point) const noexcept { return point >= low && point <= high; }
    double middle() const noexcept { return (low + high) / 2.0; }
};

double edgeOfShowing(const Shows& shows, double inside, double step)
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

Stretch stretchAround(const Shows& shows, double inside)
{
    return {edgeOfShowing(shows, inside, -sweepStep), edgeOfShowing(shows, inside, sweepStep)};
}

/// Whether the value shows the text, or a word in its place that it alone shows between values that show the text:
/// "Stereo" is the "100%" of the width.
bool standsFor(const Shows& shows, double point)
{
    return shows(point) || (point > 0.0 && point < 1.0 && shows(point - hair) && shows(point + hair));
}

/// The value with the fewest digits in the middle of the values that show a word.
double middleOfWord(const Shows& shows, const Stretch& stretch)
{
    if (stretch.low == 0.0)
        return 0.0;
    if (stretch.high == 1.0)
        return 1.0;
    const double middle = stretch.middle();
    for (int decimals = 0; decimals <= mostDecimals; ++decimals) {
        const double scale = std::pow(10.0, decimals);
        const double rounded = std::round(middle * scale) / scale;
        if (stretch.holds(rounded) && shows(rounded))
            return rounded;
    }
    return middle;
}

/// The middle of the values whose text holds the typed numbers, as the numbers are shown: with the texts' own rounding,
/// "50%" is in the middle of those that show "50.0 %". It takes the fewest digits that stay within a ten-thousandth of
/// those values' span, so that "40%" is 0.4 and not a float's step beside it. Where "-0.0dB" and "0.0dB" meet is the
/// typed zero itself, on the side of its sign. An end of the travel, or a round fraction, that shows it is the value
/// meant: "100%" of the mix is all of it.
double middleOfNumber(const Shows& shows, const Shows& signedAlike, const Stretch& stretch)
{
    constexpr double closeness = 1e-4;
    const double low = stretch.low;
    const double high = stretch.high;
    if (low <= hair && shows(0.0))
        return 0.0;
    if (high >= 1.0 - hair && shows(1.0))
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
        // The first at or above the lowest value may be a word's: LoCut's "Off" at 0 is not its "10 Hz".
        const double first = std::ceil((low - hair) * scale) / scale;
        for (const double round : {first, first + 1.0 / scale}) {
            if (round <= high + hair && standsFor(shows, round))
                return round;
        }
    }
    const double middle = stretch.middle();
    for (int decimals = 0; decimals <= mostDecimals; ++decimals) {
        const double scale = std::pow(10.0, decimals);
        const double rounded = std::round(middle * scale) / scale;
        if (std::abs(rounded - middle) <= closeness * (high - low) && shows(rounded))
            return rounded;
    }
    return middle;
}

} // namespace

/// The parameter's texts across its travel, with the stretches that show the same one.
class Sweep {
public:
    struct Sample {
        double point;
        std::string key;
    };

    /// Where the travel starts to show a text.
    struct Run {
        double first;
        std::string key;
    };

    explicit Sweep(ShownValues::TextAt textAt) : textAt(std::move(textAt))
    {
        for (int step = 0; step <= sweepSteps; ++step)
            samples.push_back({sweepPoint(step), keyAt(sweepPoint(step))});
        addEdgesOfWords();
        for (const Sample& sample : samples) {
            if (runs.empty() || runs.back().key != sample.key)
                runs.push_back({sample.point, sample.key});
        }
    }

    std::string shownAt(double normalized) const { return textAt(normalized); }
    std::string keyAt(double normalized) const { return keyOf(textAt(normalized)); }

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
        const Shows shows = [&](double normalized) { return keyAt(normalized) == typedKey; };
        return middleOfWord(shows, stretchAround(shows, run->first));
    }

    ShownValues::Reading numberReading(const TypedText& typed) const
    {
        const std::vector<Stretch> showing = stretchesShowing(typed);
        if (showing.empty())
            return {};
        if (showing.size() > 1)
            return {.value = std::nullopt,
                    .twoPlaces = std::pair(tidied(shownAt(showing[0].middle())), tidied(shownAt(showing[1].middle())))};
        const Shows signedAlike = [&](double normalized) { return typed.hasTypedSigns(keyAt(normalized)); };
        return {.value = middleOfNumber(showsIn(typed, showing.front().forms), signedAlike, showing.front()),
                .twoPlaces = std::nullopt};
    }

private:
    /// Where a word ("Off", "-Inf dB", "Stereo") meets numbers between two steps, the last value that shows a number
    /// is read as well, so that the numbers beside the word are found: "20000 Hz" just below HiCut's "Off".
    void addEdgesOfWords()
    {
        std::vector<Sample> edges;
        for (std::size_t index = 0; index + 1 < samples.size(); ++index) {
            const bool numberFirst = holdsNumber(samples[index].key);
            if (numberFirst == holdsNumber(samples[index + 1].key))
                continue;
            double numbered = samples[index].point;
            double worded = samples[index + 1].point;
            if (!numberFirst)
                std::swap(numbered, worded);
            for (int halving = 0; halving < halvings; ++halving) {
                const double middle = (numbered + worded) / 2.0;
                (holdsNumber(keyAt(middle)) ? numbered : worded) = middle;
            }
            edges.push_back({numbered, keyAt(numbered)});
        }
        samples.insert(samples.end(), edges.begin(), edges.end());
        std::ranges::sort(samples, {}, &Sample::point);
    }

    /// Each stretch of the travel whose texts hold the typed numbers with as many decimals, found at a sample or, where
    /// a number passes the typed one between two samples, in between. Those that show the numbers as typed are meant
    /// where there are any. Two that only one value's word parts are one: "Stereo" stands between Width's two
    /// stretches of "100%".
    std::vector<Stretch> stretchesShowing(const TypedText& typed) const
    {
        std::vector<Stretch> found;
        const auto take = [&](double inside) {
            if (std::ranges::any_of(found, [&](const Stretch& stretch) { return stretch.holds(inside); }))
                return;
            const std::vector<Stretch::Form> forms = {typed.decimalsIn(keyAt(inside))};
            Stretch stretch = stretchAround(showsIn(typed, forms), inside);
            stretch.forms = forms;
            found.push_back(stretch);
        };
        for (std::size_t index = 0; index < samples.size(); ++index) {
            if (typed.isShownIn(samples[index].key)) {
                take(samples[index].point);
            } else if (index + 1 < samples.size()) {
                if (const std::optional<double> inside = crossing(typed, samples[index], samples[index + 1]))
                    take(*inside);
            }
        }
        if (std::ranges::any_of(found,
                                [&](const Stretch& stretch) { return typed.isShownWhole(keyAt(stretch.middle())); }))
            std::erase_if(found, [&](const Stretch& stretch) { return !typed.isShownWhole(keyAt(stretch.middle())); });
        std::ranges::sort(found, {}, &Stretch::low);
        std::vector<Stretch> joined;
        for (const Stretch& stretch : found) {
            if (!joined.empty() && stretch.low - joined.back().high <= hair) {
                joined.back().high = std::max(joined.back().high, stretch.high);
                joined.back().forms.insert(joined.back().forms.end(), stretch.forms.begin(), stretch.forms.end());
            } else {
                joined.push_back(stretch);
            }
        }
        return joined;
    }

    /// Whether a value shows the typed numbers in one of the forms.
    Shows showsIn(const TypedText& typed, const std::vector<Stretch::Form>& forms) const
    {
        return [this, &typed, forms](double normalized) {
            const std::string key = keyAt(normalized);
            return typed.isShownIn(key) && std::ranges::find(forms, typed.decimalsIn(key)) != forms.end();
        };
    }

    /// A value between two samples that shows the typed numbers, where the shown ones pass them.
    std::optional<double> crossing(const TypedText& typed, const Sample& below, const Sample& above) const
    {
        const int lowSide = typed.sideIn(below.key);
        if (lowSide == 0 || typed.sideIn(above.key) != -lowSide)
            return std::nullopt;
        double low = below.point;
        double high = above.point;
        for (int halving = 0; halving < halvings; ++halving) {
            const double middle = (low + high) / 2.0;
            const std::string key = keyAt(middle);
            if (typed.isShownIn(key))
                return middle;
            const int side = typed.sideIn(key);
            if (side == 0)
                return std::nullopt;
            (side == lowSide ? low : high) = middle;
        }
        return std::nullopt;
    }

    ShownValues::TextAt textAt;
    std::vector<Sample> samples;
    std::vector<Run> runs;
};

ShownValues::ShownValues(TextAt textAt) : sweep(std::make_unique<const Sweep>(std::move(textAt))) {}
ShownValues::ShownValues(ShownValues&&) noexcept = default;
ShownValues& ShownValues::operator=(ShownValues&&) noexcept = default;
ShownValues::~ShownValues() = default;

bool ShownValues::showOneText() const
{
    return sweep->stretches().size() == 1;
}

bool ShownValues::includeBareNumbers() const
{
    return std::ranges::any_of(sweep->stretches(), [](const Sweep::Run& run) {
        const std::vector<Token> tokens = tokensOf(run.key);
        return tokens.size() == 1 && tokens.front().isNumber;
    });
}

ShownValues::Reading ShownValues::read(const std::string& text) const
{
    const std::string typedKey = keyOf(text);
    if (sweep->hasChoices()) {
        if (const std::optional<double> choice = sweep->choiceValue(typedKey))
            return {.value = choice, .twoPlaces = std::nullopt};
    }
    if (const TypedText typed(typedKey); typed.hasNumber()) {
        if (Reading number = sweep->numberReading(typed); number.value || number.twoPlaces)
            return number;
    }
    // A word that a continuous parameter shows at one end or in its middle: "Off", "Stereo".
    return {.value = sweep->choiceValue(typedKey), .twoPlaces = std::nullopt};
}

std::string ShownValues::described() const
{
    if (sweep->stretches().size() <= mostChoicesListed) {
        std::string choices;
        for (const Sweep::Run& run : sweep->stretches())
            choices += fmt::format("{}{}", choices.empty() ? "" : ", ", inQuotes(tidied(sweep->shownAt(run.first))));
        return "one of " + choices;
    }
    return fmt::format("a value from {} to {}", inQuotes(tidied(sweep->shownAt(0.0))),
                       inQuotes(tidied(sweep->shownAt(1.0))));
}

} // namespace host::cli

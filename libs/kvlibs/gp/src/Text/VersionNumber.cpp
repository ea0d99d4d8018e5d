#include <gp/VersionNumber.h>

#include <boost/regex.hpp>

#include <algorithm>
#include <charconv>
#include <compare>
#include <stdexcept>
#include <tuple>
#include <utility>

namespace KV::GP {

namespace {

boost::regex compile(const char* pattern)
{
    boost::regex expression;
    expression.imbue(std::locale::classic());
    expression.assign(pattern);
    return expression;
}

const boost::regex& semanticGrammar()
{
    static const boost::regex grammar =
        compile(R"(^(0|[1-9]\d*)\.(0|[1-9]\d*)\.(0|[1-9]\d*))"
                R"((?:-((?:0|[1-9]\d*|\d*[a-zA-Z-][0-9a-zA-Z-]*)(?:\.(?:0|[1-9]\d*|\d*[a-zA-Z-][0-9a-zA-Z-]*))*))?)"
                R"((?:\+([0-9a-zA-Z-]+(?:\.[0-9a-zA-Z-]+)*))?$)");
    return grammar;
}

const boost::regex& lenientGrammar()
{
    static const boost::regex grammar =
        compile(R"(^\s*(\d+)(?:[\.\-_/ ](\d+))?(?:[\.\-_/ ](\d+))?(?:[\.\-_/ ]*(?:\([CR]|\(RC)?(\d+)\)?)?\s*$)");
    return grammar;
}

bool matches(const std::string& text, boost::smatch& groups, const boost::regex& grammar)
{
    try {
        return boost::regex_match(text, groups, grammar);
    } catch (const std::runtime_error&) {
        // The matcher gives up on a text that would take it too long. No version does.
        return false;
    }
}

/// 0 for no digits.
std::uint32_t numberOf(const std::string& digits)
{
    std::int32_t number = 0;
    if (std::from_chars(digits.data(), digits.data() + digits.size(), number).ec == std::errc::result_out_of_range)
        throw std::out_of_range("stoi argument out of range");
    return static_cast<std::uint32_t>(number);
}

std::vector<std::string> splitAtDots(const std::string& text)
{
    std::vector<std::string> parts;
    for (std::size_t start = 0; start < text.size(); start += parts.back().size() + 1)
        parts.push_back(text.substr(start, text.find('.', start) - start));
    return parts;
}

bool isNumeric(const std::string& identifier)
{
    return identifier.find_first_not_of("0123456789") == std::string::npos;
}

std::strong_ordering orderIdentifiers(const std::string& a, const std::string& b)
{
    if (a == b)
        return std::strong_ordering::equal;
    if (isNumeric(a) != isNumeric(b))
        return isNumeric(b) <=> isNumeric(a);
    return isNumeric(a) ? numberOf(a) <=> numberOf(b) : a <=> b;
}

std::strong_ordering orderPreReleases(const std::vector<std::string>& a, const std::vector<std::string>& b)
{
    // The release itself comes after all its pre-releases.
    if (a.empty() != b.empty())
        return a.empty() <=> b.empty();
    return std::lexicographical_compare_three_way(a.begin(), a.end(), b.begin(), b.end(), orderIdentifiers);
}

} // namespace

VersionNumber::VersionNumber(std::uint32_t majorNumber, std::uint32_t minorNumber, std::uint32_t patchNumber,
                             std::vector<std::string> identifiers, std::string metadata)
    : major(majorNumber),
      minor(minorNumber),
      patch(patchNumber),
      preRelease(std::move(identifiers)),
      buildMetadata(std::move(metadata))
{
}

VersionNumber VersionNumber::fromInteger(std::int32_t value)
{
    constexpr std::uint32_t perMajor = 10'000'000;
    constexpr std::uint32_t perMinor = 100'000;
    const auto number = static_cast<std::uint32_t>(value);
    return {number / perMajor, number % perMajor / perMinor, number % perMinor};
}

VersionNumber VersionNumber::parse(const std::string& text)
{
    boost::smatch groups;
    const bool semantic = matches(text, groups, semanticGrammar());
    if (!semantic && !matches(text, groups, lenientGrammar()))
        return {};

    VersionNumber version(numberOf(groups[1]), numberOf(groups[2]), numberOf(groups[3]));
    if (semantic) {
        version.preRelease = splitAtDots(groups[4]);
        version.buildMetadata = groups[5];
    } else {
        version.build = numberOf(groups[4]);
        version.hasBuild = groups[4].matched;
    }
    return version;
}

std::string VersionNumber::toString(const VersionNumber& version, std::uint32_t components)
{
    std::string text = std::to_string(version.major);
    if (components > 1)
        text += '.' + std::to_string(version.minor);
    if (components > 2)
        text += '.' + std::to_string(version.patch);
    if (components <= 3)
        return text;
    if (version.preRelease.empty() && version.buildMetadata.empty())
        return text + '.' + std::to_string(version.build);

    char separator = '-';
    for (const std::string& identifier : version.preRelease)
        text += std::exchange(separator, '.') + identifier;
    if (components > 4 && !version.buildMetadata.empty())
        text += '+' + version.buildMetadata;
    return text;
}

int VersionNumber::compare(const VersionNumber& a, const VersionNumber& b)
{
    std::strong_ordering order = std::tie(a.major, a.minor, a.patch) <=> std::tie(b.major, b.minor, b.patch);
    if (std::is_eq(order))
        order = orderPreReleases(a.preRelease, b.preRelease);
    if (std::is_eq(order) && a.hasBuild == b.hasBuild)
        order = a.build <=> b.build;
    return std::is_lt(order) ? -1 : std::is_gt(order) ? 1 : 0;
}

} // namespace KV::GP

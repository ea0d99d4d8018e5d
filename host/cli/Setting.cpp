#include "Setting.h"

#include <host/Error.h>

#include <fmt/core.h>

#include <charconv>

namespace host::cli {

double parseNumber(std::string_view text, double lowest, double highest, const std::string& what)
{
    double number = 0.0;
    const char* const end = text.data() + text.size();
    const std::from_chars_result read = std::from_chars(text.data(), end, number);
    if (read.ec != std::errc() || read.ptr != end || !(number >= lowest && number <= highest))
        throw Error(fmt::format("{} must be a number from {} to {}, not \"{}\"", what, lowest, highest, text));
    return number;
}

Setting Setting::parse(std::string_view text)
{
    const std::size_t equals = text.rfind('=');
    if (equals == std::string_view::npos)
        throw Error(fmt::format("\"{}\" is not of the form PARAMETER=VALUE", text));
    const std::string_view parameter = text.substr(0, equals);
    return {std::string(parameter),
            parseNumber(text.substr(equals + 1), 0.0, 1.0, fmt::format("the value of \"{}\"", parameter))};
}

AutomationPoint AutomationPoint::parse(std::string_view text)
{
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos)
        throw Error(fmt::format("\"{}\" is not of the form SECONDS:PARAMETER=VALUE", text));
    const double seconds = parseNumber(text.substr(0, colon), 0.0, longestSeconds, "the time of --at");
    return {seconds, Setting::parse(text.substr(colon + 1))};
}

} // namespace host::cli

#include <gp/TextUtilities.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <locale>
#include <sstream>

namespace KV::GP {

namespace {

constexpr std::int64_t nothingRead = -1;

template <typename Number>
void extract(std::string_view text, Number& value, bool* ok, std::uint64_t& end, std::uint64_t start, bool hex)
{
    value = 0;
    std::istringstream stream(asciiOnly(text));
    stream.imbue(std::locale::classic());
    if (start != 0)
        stream.seekg(static_cast<std::streamoff>(start));
    stream >> (hex ? std::hex : std::dec) >> value;

    if (ok)
        *ok = !stream.fail();
    if (stream.fail())
        end = static_cast<std::uint64_t>(nothingRead);
    else
        end = stream.eof() ? text.size() : static_cast<std::uint64_t>(stream.tellg());
}

template <typename Number>
std::int64_t parseDecimal(std::string_view text, Number& value, std::uint64_t start)
{
    Number number{};
    bool ok = false;
    std::uint64_t end = 0;
    extract(text, number, &ok, end, start, false);
    if (ok)
        value = number;
    return static_cast<std::int64_t>(end);
}

} // namespace

std::string asciiOnly(std::string_view text)
{
    const auto isAscii = [](unsigned char byte) { return byte >= 1 && byte <= 127; };
    return std::all_of(text.begin(), text.end(), isAscii) ? std::string(text) : std::string();
}

void replaceAll(std::string& text, std::string_view find, std::string_view replacement)
{
    if (find.empty())
        return;
    std::string result;
    std::size_t position = 0;
    for (std::size_t found = text.find(find); found != std::string::npos; found = text.find(find, position)) {
        result.append(text, position, found - position).append(replacement);
        position = found + find.size();
    }
    text = std::move(result.append(text, position));
}

void extractUInt(std::string_view text, std::uint32_t& value, bool* ok, std::uint64_t& end, std::uint64_t start,
                 bool hex)
{
    extract(text, value, ok, end, start, hex);
}

void extractFloat(std::string_view text, float& value, bool* ok, std::uint64_t& end, std::uint64_t start, bool hex)
{
    extract(text, value, ok, end, start, hex);
}

std::int64_t parseUInt(std::string_view text, std::uint32_t& value, std::uint64_t start)
{
    return parseDecimal(text, value, start);
}

std::int64_t parseFloat(std::string_view text, float& value, std::uint64_t start)
{
    return parseDecimal(text, value, start);
}

std::int64_t parseHex(std::string_view text, std::int32_t& value, std::uint64_t start)
{
    if (start >= text.size())
        return nothingRead;
    const std::string digits(text.substr(start));
    char* end = nullptr;
    errno = 0;
    const unsigned long long number = std::strtoull(digits.c_str(), &end, 16);
    if (errno == ERANGE || end == digits.c_str())
        return nothingRead;
    value = static_cast<std::int32_t>(number);
    return end - digits.c_str();
}

} // namespace KV::GP

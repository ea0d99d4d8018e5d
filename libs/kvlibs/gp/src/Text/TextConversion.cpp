#include <gp/TextConversion.h>

#include <windows/Characters.h>

#include <boost/locale/encoding_utf.hpp>
#include <fmt/core.h>

#include <algorithm>
#include <bit>
#include <stdexcept>

namespace KV::GP {

namespace {

constexpr char32_t lastCodePoint = 0x10FFFF;

/// The largest value that a sequence of each length holds.
constexpr char32_t largestOfLength[] = {0, 0x7F, 0x7FF, 0xFFFF, 0x1FFFFF};

template <typename Out, typename In>
std::basic_string<Out> convert(std::basic_string_view<In> text)
{
    return boost::locale::conv::utf_to_utf<Out>(text.data(), text.data() + text.size(), boost::locale::conv::skip);
}

struct Decoded {
    char32_t codePoint;
    std::size_t length;
};

[[noreturn]] void throwInvalidSequence()
{
    throw std::out_of_range("Invalid UTF-8 sequence encountered while trying to encode UTF-32 character");
}

Decoded decodeAt(std::string_view text, std::size_t position)
{
    const auto lead = static_cast<unsigned char>(text[position]);
    const auto length = static_cast<std::size_t>(std::min(std::countl_one(lead), 4));
    if (length == 0)
        return {lead, 1};
    if (length == 1 || length > text.size() - position)
        throwInvalidSequence();

    char32_t value = lead;
    for (const char continuation : text.substr(position + 1, length - 1)) {
        if ((continuation & 0xC0) != 0x80)
            throwInvalidSequence();
        value = value << 6 | (continuation & 0x3F);
    }
    value &= largestOfLength[length];
    if (value > lastCodePoint || (value >= 0xD800 && value <= 0xDFFF) || value <= largestOfLength[length - 1])
        throwInvalidSequence();
    return {value, length};
}

char32_t upperCaseOf(char32_t codePoint)
{
    if (codePoint > 0xFFFF)
        return codePoint;
    WCHAR character[] = {static_cast<WCHAR>(codePoint), 0};
    return *CharUpperW(character);
}

} // namespace

std::string utf16ToUTF8(const char16_t* text)
{
    return text ? wstringToUTF8(text) : std::string();
}

std::string wideToUTF8(const char16_t* text)
{
    return utf16ToUTF8(text);
}

std::string utf16RangeToUTF8(const char16_t* text, std::size_t count)
{
    return text ? wstringToUTF8({text, count}) : std::string();
}

std::string wstringToUTF8(std::u16string_view text)
{
    return convert<char>(text);
}

std::string sanitizeUTF8(std::string_view text)
{
    return convert<char>(text);
}

std::u16string makeWideString(std::string_view text)
{
    return convert<char16_t>(text);
}

std::u16string utf8ToWide(std::string_view text)
{
    return makeWideString(text);
}

std::size_t compareUTF8Prefix(std::string_view a, std::string_view b, std::size_t start, bool caseSensitive)
{
    std::size_t inA = start;
    std::size_t inB = 0;
    while (inA < a.size() && inB < b.size()) {
        const Decoded left = decodeAt(a, inA);
        const Decoded right = decodeAt(b, inB);
        if (left.codePoint != right.codePoint &&
            (caseSensitive || upperCaseOf(left.codePoint) != upperCaseOf(right.codePoint)))
            break;
        inA += left.length;
        inB += right.length;
    }
    return inA - start;
}

void transformCodePoints(std::string& text, std::size_t position, std::size_t count, char32_t (*map)(char32_t))
{
    if (position >= text.size())
        return;
    const std::size_t end = position + std::min(count, text.size() - position);
    std::string mapped;
    mapped.reserve(end - position);
    std::size_t next = position;
    while (next < end) {
        const Decoded decoded = decodeAt(text, next);
        appendCodePoint(mapped, map(decoded.codePoint));
        next += decoded.length;
    }
    text.replace(position, next - position, mapped);
}

void appendCodePoint(std::string& out, char32_t codePoint)
{
    if (codePoint > lastCodePoint) {
        throw std::out_of_range(
            fmt::format("Invalid UTF-32 code point U+{:#x} encountered while trying to encode UTF-16 sequence",
                        static_cast<std::uint32_t>(codePoint)));
    }
    boost::locale::utf::utf_traits<char>::encode(codePoint, std::back_inserter(out));
}

void toUpperCase(std::string& text)
{
    transformCodePoints(text, 0, text.size(), upperCaseOf);
}

} // namespace KV::GP

#include "Text.h"

#include <algorithm>
#include <clocale>
#include <cwctype>
#include <optional>

namespace windows {
namespace {

constexpr char32_t replacement = 0xFFFD;
constexpr char32_t firstHighSurrogate = 0xD800;
constexpr char32_t firstLowSurrogate = 0xDC00;
constexpr char32_t lastSurrogate = 0xDFFF;
constexpr char32_t firstSupplementary = 0x10000;
constexpr char32_t lastCodePoint = 0x10FFFF;
/// The lone low surrogates that stand for the bytes 0x80 to 0xFF of a path.
constexpr char32_t firstEscapedByte = 0xDC80;
constexpr char32_t lastEscapedByte = 0xDCFF;
constexpr unsigned char firstHighByte = 0x80;

bool isSurrogate(char32_t code)
{
    return code >= firstHighSurrogate && code <= lastSurrogate;
}

char32_t takeCodePoint(WideStringView& text)
{
    const char32_t first = text.front();
    text.remove_prefix(1);
    if (!isSurrogate(first))
        return first;
    if (first >= firstLowSurrogate || text.empty() || text.front() < firstLowSurrogate || text.front() > lastSurrogate)
        return replacement;
    const char32_t second = text.front();
    text.remove_prefix(1);
    return firstSupplementary + ((first - firstHighSurrogate) << 10) + (second - firstLowSurrogate);
}

char32_t takeCodePoint(std::string_view& text)
{
    const auto lead = static_cast<unsigned char>(text.front());
    text.remove_prefix(1);
    if (lead < 0x80)
        return lead;
    if (lead < 0xC0 || lead >= 0xF8)
        return replacement;
    const int trailing = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
    char32_t code = lead & (0x3F >> trailing);
    for (int i = 0; i < trailing; ++i) {
        if (text.empty() || (text.front() & 0xC0) != 0x80)
            return replacement;
        code = code << 6 | (text.front() & 0x3F);
        text.remove_prefix(1);
    }
    constexpr char32_t smallest[] = {0, 0x80, 0x800, firstSupplementary};
    return code < smallest[trailing] || code > lastCodePoint || isSurrogate(code) ? replacement : code;
}

/// None, and nothing taken, where the text does not start with a well-formed sequence.
std::optional<char32_t> takeWellFormed(std::string_view& text)
{
    constexpr std::string_view encodedReplacement = "\xEF\xBF\xBD";
    std::string_view rest = text;
    const char32_t code = takeCodePoint(rest);
    if (code == replacement && !text.starts_with(encodedReplacement))
        return std::nullopt;
    text = rest;
    return code;
}

void appendUtf8(std::string& text, char32_t code)
{
    constexpr char32_t leadBits[] = {0, 0xC0, 0xE0, 0xF0};
    int trailing = code < 0x80 ? 0 : code < 0x800 ? 1 : code < firstSupplementary ? 2 : 3;
    text += static_cast<char>(leadBits[trailing] | code >> 6 * trailing);
    while (trailing-- > 0)
        text += static_cast<char>(0x80 | (code >> 6 * trailing & 0x3F));
}

void appendUtf16(WideString& text, char32_t code)
{
    if (code < firstSupplementary) {
        text += static_cast<WCHAR>(code);
    } else {
        text += static_cast<WCHAR>(firstHighSurrogate + ((code - firstSupplementary) >> 10));
        text += static_cast<WCHAR>(firstLowSurrogate + (code & 0x3FF));
    }
}

} // namespace

WCHAR upperCase(WCHAR unit)
{
    if (unit < 0x80)
        return static_cast<WCHAR>(unit >= u'a' && unit <= u'z' ? unit - u'a' + u'A' : unit);
    // Not the process's locale: the host may have set any, and names must compare alike in every process.
    static const locale_t unicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
    return unicode ? static_cast<WCHAR>(towupper_l(unit, unicode)) : unit;
}

std::string toUtf8(WideStringView text)
{
    std::string result;
    while (!text.empty())
        appendUtf8(result, takeCodePoint(text));
    return result;
}

WideString toWide(std::string_view text)
{
    WideString result;
    while (!text.empty())
        appendUtf16(result, takeCodePoint(text));
    return result;
}

WideString toWidePath(std::string_view bytes)
{
    WideString result;
    while (!bytes.empty()) {
        if (const std::optional<char32_t> code = takeWellFormed(bytes)) {
            appendUtf16(result, *code);
        } else {
            result +=
                static_cast<WCHAR>(firstEscapedByte + (static_cast<unsigned char>(bytes.front()) - firstHighByte));
            bytes.remove_prefix(1);
        }
    }
    return result;
}

std::string fromWidePath(WideStringView text)
{
    // A low surrogate that comes first is a lone one: takeCodePoint takes one after a high surrogate with it.
    std::string result;
    while (!text.empty()) {
        if (text.front() >= firstEscapedByte && text.front() <= lastEscapedByte) {
            result += static_cast<char>(text.front() - firstEscapedByte + firstHighByte);
            text.remove_prefix(1);
        } else {
            appendUtf8(result, takeCodePoint(text));
        }
    }
    return result;
}

bool equalIgnoringCase(WideStringView a, WideStringView b)
{
    return std::ranges::equal(a, b, {}, upperCase, upperCase);
}

std::string_view trimmed(std::string_view text)
{
    constexpr std::string_view blanks = " \t\r\n";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::size_t copyTerminated(WideStringView text, LPWSTR buffer, std::size_t size)
{
    if (!buffer || size == 0)
        return 0;
    const std::size_t count = text.copy(buffer, size - 1);
    buffer[count] = 0;
    return count;
}

} // namespace windows

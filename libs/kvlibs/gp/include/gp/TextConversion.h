#pragma once

// Text is UTF-8 inside the framework and UTF-16 at the system's border. Any thread.

#include <cstddef>
#include <string>
#include <string_view>

namespace KV::GP {

// The lenient conversions drop what is ill-formed and never fail. A null pointer is the empty text.

std::string utf16ToUTF8(const char16_t* text);
std::string wideToUTF8(const char16_t* text);
std::string utf16RangeToUTF8(const char16_t* text, std::size_t count);
std::string wstringToUTF8(std::u16string_view text);
std::string sanitizeUTF8(std::string_view text);
std::u16string makeWideString(std::string_view text);
std::u16string utf8ToWide(std::string_view text);

// The strict operations throw std::out_of_range on ill-formed UTF-8 and on code points beyond U+10FFFF.

/// The number of bytes of `a`, from `start`, that match the beginning of `b` code point by code point.
std::size_t compareUTF8Prefix(std::string_view a, std::string_view b, std::size_t start, bool caseSensitive);

/// Maps every code point in the `count` bytes from `position`.
void transformCodePoints(std::string& text, std::size_t position, std::size_t count, char32_t (*map)(char32_t));

void appendCodePoint(std::string& out, char32_t codePoint);

/// Leaves code points beyond U+FFFF as they are.
void toUpperCase(std::string& text);

} // namespace KV::GP

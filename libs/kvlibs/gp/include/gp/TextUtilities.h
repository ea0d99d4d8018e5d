#pragma once

// Reading numbers out of texts, whatever the process's locale, and small text operations. Any thread.

#include <cstdint>
#include <string>
#include <string_view>

namespace KV::GP {

/// A copy when every byte is in 1..127, else the empty text.
std::string asciiOnly(std::string_view text);

/// What a replacement produces is not searched again.
void replaceAll(std::string& text, std::string_view find, std::string_view replacement);

/// Reads a number at `start`, after any white space, from a text that is all ASCII. `end` becomes the position after
/// the number, or all ones when there is none; `ok` may be null.
void extractUInt(std::string_view text, std::uint32_t& value, bool* ok, std::uint64_t& end, std::uint64_t start,
                 bool hex);
void extractFloat(std::string_view text, float& value, bool* ok, std::uint64_t& end, std::uint64_t start, bool hex);

/// The position after the decimal number at `start`; or -1, with `value` untouched.
std::int64_t parseUInt(std::string_view text, std::uint32_t& value, std::uint64_t start = 0);
std::int64_t parseFloat(std::string_view text, float& value, std::uint64_t start = 0);

/// The number of characters used (not the position after them), or -1. Takes a sign and "0x"; keeps the low 32 bits.
std::int64_t parseHex(std::string_view text, std::int32_t& value, std::uint64_t start = 0);

} // namespace KV::GP

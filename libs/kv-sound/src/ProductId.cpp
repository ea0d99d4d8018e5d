/*
 * Converts a product code of up to three characters to a number and back, and stores it in a
 * stream as text. Codes that read as hexadecimal take the numbers up to 0xFFF, and the others are
 * read in base 36 and shifted above them, so the two ranges do not meet.
 */
#include <kv-sound/ProductId.h>

#include "Streams.h"

#include <fmt/core.h>

#include <charconv>
#include <optional>

namespace KV::SOUND {

namespace {

constexpr std::size_t textLength = 3;
constexpr std::uint32_t largestHexadecimal = 0xFFF;
constexpr std::uint32_t base36Offset = 4080; // Makes "00G", the first text that is not hexadecimal, follow "fff".
constexpr std::string_view base36Digits = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

std::optional<std::uint32_t> parseDigits(std::string_view text, int base)
{
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    // std::from_chars stops at the first character that does not fit, so without the end test
    // "12G" would pass as hexadecimal 12.
    return error == std::errc() && end == text.data() + text.size() ? std::optional(value) : std::nullopt;
}

bool isOpenFor(const GP::Stream& stream, GP::StorageMode mode)
{
    if (!isUsable(stream))
        return false;
    const GP::StorageMode actual = stream.getStorage()->getMode();
    return actual == mode || actual == GP::StorageMode::ReadWrite;
}

} // namespace

ProductId ProductId::fromString(std::string_view text)
{
    text = text.substr(0, textLength);
    // These letters are refused in either case, yet stay in base36Digits so that the later letters
    // keep the values std::from_chars gives them.
    if (text.find_first_of("IOio") != std::string_view::npos)
        return {};
    // Hexadecimal goes first: "10A" gives 266, while "00G" fails here and gives 16 + 4080 = 4096.
    // Case is not kept, so "ABC" comes back as "abc" and "abz" as "ABZ".
    if (const auto value = parseDigits(text, 16))
        return ProductId(*value);
    if (const auto value = parseDigits(text, 36))
        return ProductId(*value + base36Offset);
    return {};
}

std::string ProductId::toString() const
{
    if (number <= largestHexadecimal)
        return fmt::format("{:03x}", number);
    const std::uint32_t value = number - base36Offset;
    // For 6671 the value is 2591, which splits into 1, 35 and 35 and gives "1ZZ".
    return {base36Digits[value / (36 * 36)], base36Digits[value / 36 % 36], base36Digits[value % 36]};
}

bool ProductId::read(GP::Stream& stream)
{
    return isOpenFor(stream, GP::StorageMode::Read) && succeeds([&] {
               *this = fromString(readText(stream));
               return true;
           });
}

bool ProductId::write(GP::Stream& stream) const
{
    if (!isOpenFor(stream, GP::StorageMode::Write))
        return false;
    stream.writeUTF16String(toString());
    return true;
}

} // namespace KV::SOUND

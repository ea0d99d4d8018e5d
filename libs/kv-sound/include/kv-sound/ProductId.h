#pragma once

#include <gp/Stream.h>

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace KV::SOUND {

/// Names a product by a number that is stored as three characters: hexadecimal up to 0xFFF, base 36 above. Not every
/// number survives its text, since the letters I and O are written but refused. A plain value, for any thread.
class ProductId {
public:
    /// The invalid identifier.
    constexpr ProductId() = default;
    constexpr explicit ProductId(std::uint32_t number) noexcept : number(number <= largest ? number : 0) {}

    /// Only the first three characters count. Malformed text gives the invalid identifier.
    static ProductId fromString(std::string_view text);
    std::string toString() const;

    constexpr bool isValid() const noexcept { return number != 0; }
    constexpr std::uint32_t value() const noexcept { return number; }

    /// False if the stream is not usable in that direction.
    bool read(GP::Stream& stream);
    bool write(GP::Stream& stream) const;

    friend constexpr auto operator<=>(ProductId, ProductId) = default;

private:
    static constexpr std::uint32_t largest = 50735; // "ZZZ"

    std::uint32_t number = 0;
};

} // namespace KV::SOUND

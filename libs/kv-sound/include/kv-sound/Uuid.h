#pragma once

#include <gp/Stream.h>

#include <array>
#include <compare>
#include <cstdint>

namespace KV::SOUND {

/// The 16-byte identifier of an item; all zero by default. A plain value, for any thread.
struct Uuid {
    std::uint32_t data1 = 0;
    std::uint16_t data2 = 0;
    std::uint16_t data3 = 0;
    std::array<std::uint8_t, 8> data4{};

    constexpr Uuid() = default;
    constexpr explicit Uuid(std::uint32_t first) noexcept : data1(first) {}

    static Uuid random();

    bool isNil() const noexcept { return *this == Uuid(); }

    void write(GP::Stream& stream) const;
    void read(GP::Stream& stream);

    // NOLINTNEXTLINE(modernize-use-nullptr): clang-tidy 14 takes the 0 in the synthesised comparison for a null pointer
    friend auto operator<=>(const Uuid&, const Uuid&) = default;
};

} // namespace KV::SOUND

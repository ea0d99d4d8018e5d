#pragma once

// The plain values that cross between an AAX host and a plug-in.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

enum class AAX_Result : std::int32_t {
    Success = 0,
    InvalidParameterId = -20001,
    NullObject = -20004,
    InvalidChunkIndex = -20006,
    InvalidChunkId = -20007,
    IncorrectChunkSize = -20008,
    Unimplemented = -20009,
    NullComponent = -20015,
};

/// Four characters as one number, the first in the highest byte.
using AAX_TypeId = std::uint32_t;

constexpr AAX_TypeId AAX_FourCharacters(std::string_view text) noexcept
{
    AAX_TypeId id = 0;
    for (const char character : text)
        id = id << 8U | static_cast<std::uint8_t>(character);
    return id;
}

/// The low half is the number of channels.
enum class AAX_StemFormat : std::uint32_t {
    Mono = 0x00000001,
    Stereo = 0x00010002,
    Lcr = 0x00020003,
    Quad = 0x00040004,
    Surround50 = 0x00050005,
    Surround51 = 0x00060006,
    Surround61 = 0x00080007,
    Surround71Dts = 0x000C0008,
    None = 0xFF9C0000,
};

constexpr std::uint32_t AAX_ChannelCount(AAX_StemFormat format) noexcept
{
    return static_cast<std::uint32_t>(format) & 0xFFFFU;
}

enum class AAX_Notification : AAX_TypeId {
    EnteringOfflineMode = AAX_FourCharacters("AXof"),
    LeavingOfflineMode = AAX_FourCharacters("AXox"),
};

/// The position of a pointer in the context that the process procedure receives.
using AAX_FieldIndex = std::uint32_t;

/// One piece of saved state. The memory behind `data` is the host's.
struct AAX_Chunk {
    /// How many bytes of `data` are the body.
    std::int32_t size = 0;
    std::int32_t version = 0;
    AAX_TypeId manufacturerId = 0;
    AAX_TypeId productId = 0;
    AAX_TypeId plugInId = 0;
    AAX_TypeId chunkId = 0;
    std::array<char, 32> name{};
    std::span<std::byte> data{};
};

/// As a size: the height, then the width.
struct AAX_Point {
    float vertical = 0.0f;
    float horizontal = 0.0f;

    bool operator==(const AAX_Point&) const = default;
};

/// The base of everything that is used across the boundary through a reference.
class AAX_Interface {
public:
    virtual ~AAX_Interface() = default;
    AAX_Interface(const AAX_Interface&) = delete;
    AAX_Interface& operator=(const AAX_Interface&) = delete;

protected:
    AAX_Interface() = default;
};

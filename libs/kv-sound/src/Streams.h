#pragma once

#include <gp/MemoryStream.h>
#include <gp/Stream.h>

#include <cstdint>
#include <exception>
#include <optional>
#include <span>
#include <string>
#include <vector>

// What the readers and writers need of a stream beyond its values. Every count that comes out of the data goes through
// here, so that no reader loops or allocates for more than the data could hold.

namespace KV::SOUND {

/// The version that opens each record inside an item's body.
inline constexpr std::uint32_t recordVersion = 1;

/// The bytes that an empty text takes.
inline constexpr std::uint64_t emptyTextSize = 4;

bool isUsable(const GP::Stream& stream);
std::int64_t position(GP::Stream& stream);

/// 0 if the stream is not usable.
std::uint64_t bytesLeft(GP::Stream& stream);

/// Moves forward; false, without moving, if fewer bytes are left.
bool skip(GP::Stream& stream, std::uint64_t count);

// These throw std::length_error when the data is shorter than it claims.

/// A u32 count of elements, each of which takes at least `leastSize` bytes.
std::uint32_t readCount(GP::Stream& stream, std::uint64_t leastSize);
std::vector<std::uint8_t> readBytes(GP::Stream& stream, std::uint64_t count);
/// A UTF-16 text, as UTF-8.
std::string readText(GP::Stream& stream);

/// The reader's result, or nothing if it throws.
template <class Reader>
auto attempt(const Reader& reader) -> std::optional<decltype(reader())>
{
    try {
        return reader();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

/// For readers that answer a bool: one that throws has failed.
template <class Reader>
bool succeeds(const Reader& reader)
{
    return attempt(reader).value_or(false);
}

void writeBytes(GP::Stream& stream, std::span<const std::uint8_t> bytes);
void writeCount(GP::Stream& stream, std::size_t count);

/// Reads memory that it does not own, and ends where that does.
class SpanReader : public GP::MemoryStream {
public:
    explicit SpanReader(std::span<const std::uint8_t> bytes);
};

/// Writes into a buffer that grows. Without memory it is not usable.
class BufferWriter : public GP::MemoryStream {
public:
    BufferWriter();

    /// Up to the position.
    std::span<const std::uint8_t> written();
};

} // namespace KV::SOUND

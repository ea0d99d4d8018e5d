#pragma once

// RIFF forms whose chunks begin with a 32-bit version, on streams that can seek. Any thread, on a stream of its own.

#include <cstdint>
#include <functional>
#include <ios>
#include <iosfwd>
#include <map>

namespace riff {

enum class ReadResult : std::uint32_t {
    Ok = 0,
    BadStream = 1,
    NotRiff = 2,
    OtherFormType = 3,

    /// The chunks do not end at the form's end, or the data ends early.
    Malformed = 4,
};

/// The number whose little-endian bytes are the four characters.
constexpr std::uint32_t makeId(const char (&name)[5])
{
    std::uint32_t id = 0;
    for (int index = 3; index >= 0; --index)
        id = id << 8 | static_cast<unsigned char>(name[index]);
    return id;
}

/// Gets the stream at the payload, all of which is there.
using ChunkHandler = std::function<void(std::istream& stream, std::uint32_t payloadSize, std::uint32_t chunkVersion)>;

/// Hands each chunk to the handler for its id, if there is one. What a handler throws goes to the standard error
/// stream, and reading goes on with the next chunk.
ReadResult read(std::istream& stream, std::uint32_t formType, const std::map<std::uint32_t, ChunkHandler>& handlers);

/// Answers the start position for endForm. A chunk begins in the same way, with its version in place of the type.
std::streampos writeFormHeader(std::ostream& stream, std::uint32_t id, std::uint32_t formType);

/// Fills in the size of the form or chunk, pads it to an even length, and answers the size.
std::uint32_t endForm(std::ostream& stream, std::streampos start);

} // namespace riff

#pragma once

#include <cstdint>
#include <span>
#include <vector>

// The byte-oriented LZ77 codec of compressed subtrees. Any thread.
//
// The top three bits of the first byte hold the level less one, and are masked off. Then, for each opcode b:
//  - below 32, b + 1 literal bytes follow;
//  - any other repeats (b >> 5) + 2 earlier bytes. If b >> 5 is 7, the next byte is added to that length (at level 2,
//    further ones too, for as long as they are 255). Then comes a byte d, and the distance back is
//    ((b & 31) << 8) + d + 1. At level 2, a distance of 8192 is followed by a big-endian u16 to add to it.
// A match may overlap its own output.

namespace KV::SOUND {

/// Level 1 below 65,536 bytes, level 2 from there on.
std::vector<std::uint8_t> compress(std::span<const std::uint8_t> input);

/// Answers the decoded length; 0 if the input is damaged or the output has too little room.
std::size_t decompress(std::span<const std::uint8_t> input, std::span<std::uint8_t> output);

} // namespace KV::SOUND

#pragma once

// Digests, and the text forms of bytes. Any thread.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace KV::GP {

enum class DigestKind { Md5 = 1, Sha1 = 2, Sha256 = 3 };

/// The digest in lower-case hexadecimal; empty for an unknown kind and when it cannot be computed.
std::string hashString(std::string_view text, DigestKind kind);

/// CityHash64, version 1.1: quick, and not for security.
std::uint64_t cityHash64(const void* data, std::size_t length);

std::string bytesToHex(std::span<const std::uint8_t> bytes);

/// RFC 4648, padded, without line breaks.
std::string base64Encode(std::string_view bytes);

} // namespace KV::GP

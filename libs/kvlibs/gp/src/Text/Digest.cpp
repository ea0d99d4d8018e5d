#include <gp/Digest.h>

#include <absl/hash/internal/city.h>
#include <openssl/evp.h>

#include <algorithm>
#include <array>

namespace KV::GP {

namespace {

const EVP_MD* algorithmOf(DigestKind kind)
{
    switch (kind) {
    case DigestKind::Md5:
        return EVP_md5();
    case DigestKind::Sha1:
        return EVP_sha1();
    case DigestKind::Sha256:
        return EVP_sha256();
    }
    return nullptr;
}

} // namespace

std::string hashString(std::string_view text, DigestKind kind)
{
    const EVP_MD* algorithm = algorithmOf(kind);
    std::array<std::uint8_t, EVP_MAX_MD_SIZE> digest{};
    unsigned int size = 0;
    if (!algorithm || EVP_Digest(text.data(), text.size(), digest.data(), &size, algorithm, nullptr) != 1)
        return {};
    return bytesToHex({digest.data(), size});
}

std::uint64_t cityHash64(const void* data, std::size_t length)
{
    return absl::hash_internal::CityHash64(static_cast<const char*>(data), length);
}

std::string bytesToHex(std::span<const std::uint8_t> bytes)
{
    constexpr char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const std::uint8_t byte : bytes)
        text += {digits[byte >> 4], digits[byte & 0x0F]};
    return text;
}

std::string base64Encode(std::string_view bytes)
{
    // The codec counts in `int`. Pieces of a multiple of three bytes need no padding, so their texts simply join.
    constexpr std::size_t pieceBytes = 3 * 16384;
    std::string text((bytes.size() + 2) / 3 * 4, '\0');
    auto* out = reinterpret_cast<unsigned char*>(text.data());
    for (std::size_t start = 0; start < bytes.size(); start += pieceBytes) {
        const std::string_view piece = bytes.substr(start, pieceBytes);
        out +=
            EVP_EncodeBlock(out, reinterpret_cast<const unsigned char*>(piece.data()), static_cast<int>(piece.size()));
    }
    return text;
}

} // namespace KV::GP

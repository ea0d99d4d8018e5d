#pragma once

#include <kv-sound/Uuid.h>

#include <cstdint>

namespace KV::SOUND {

/// What stands before every stored item. A plain value, for any thread.
struct ItemHeader {
    static constexpr std::uint64_t storedSize = 40;
    static constexpr std::uint32_t expectedTag = 0x6B767368; // "kvsh"

    std::uint64_t size = 0; ///< From the header's first byte to the end of the item's child list.
    std::uint32_t headerVersion = 1;
    std::uint32_t tag = expectedTag;
    std::uint32_t headerSubVersion = 1;
    std::uint32_t reserved = 0;
    Uuid uuid;
    bool valid = false; ///< The tag matched. If not, nothing after it was read.

    static ItemHeader read(GP::Stream& stream);
    void write(GP::Stream& stream) const;
};

} // namespace KV::SOUND

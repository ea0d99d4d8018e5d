#pragma once

#include <kv-sound/ItemType.h>

#include <gp/Stream.h>

#include <cstdint>
#include <vector>

namespace KV::SOUND {

/// Opens the frame of one class level. A frame holds this header, the whole frame of the base class, the body version
/// and the level's own fields. A plain value, for any thread.
struct FrameHeader {
    static constexpr std::uint64_t storedSize = 20;

    std::uint64_t size = 0; ///< From the header's first byte to the end of the frame.
    std::uint32_t domainId = soundDomain;
    std::uint32_t typeId = 0;
    std::uint32_t frameVersion = 1;

    bool names(ItemType::Id type) const noexcept { return domainId == soundDomain && typeId == type; }

    static FrameHeader read(GP::Stream& stream);
    void write(GP::Stream& stream) const;
};

/// From the most-derived class inwards.
using FrameHeaders = std::vector<FrameHeader>;

/// Peeks at the frame headers of the item whose item header the stream stands at, and leaves the stream there. The
/// sequence ends with the header of the Item level unless the data is damaged.
FrameHeaders readFrameHeaders(GP::Stream& stream);

} // namespace KV::SOUND

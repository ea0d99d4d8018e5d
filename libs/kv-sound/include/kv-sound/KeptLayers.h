#pragma once

#include <kv-sound/FrameHeader.h>
#include <kv-sound/Status.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace KV::SOUND {

/// The frames of unknown classes that lie around the frame of a known one, as raw data. They are stored as their
/// headers from the outside in, the known frame, and then what is left of each from the inside out. One thread at a
/// time.
class KeptLayers {
public:
    KeptLayers(FrameHeaders headers, ItemType::Id knownType);

    /// The header of the item's most-derived class; its ids are 0 if there is none.
    FrameHeader outermost() const;

    std::size_t trailingByteCount() const noexcept { return trailingBytes.size(); }

    Status read(GP::Stream& stream, const std::function<Status()>& readKnownFrame);

    /// The layers' sizes follow the known frame if that has changed its length.
    Status write(GP::Stream& stream, const std::function<Status()>& writeKnownFrame) const;

private:
    bool sizesAddUp() const;
    std::uint64_t trailingSize(std::size_t layer) const;
    std::uint64_t totalTrailingSize() const;

    FrameHeaders frameHeaders;
    std::size_t layerCount;
    std::vector<std::uint8_t> trailingBytes;
};

} // namespace KV::SOUND

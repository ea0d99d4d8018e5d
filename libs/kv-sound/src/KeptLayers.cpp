/*
 * Carries frames of unknown types around a known one, so that they survive reading and writing
 * again. The headers run from the outermost inwards, and those before the known one are the
 * layers. read skips these headers, lets the callback read the known frame and keeps the bytes
 * that follow it; write puts the headers back, runs its callback and gives each layer its share of
 * those bytes.
 */
#include <kv-sound/KeptLayers.h>

#include "Streams.h"

#include <kv-sound/StreamSizePatcher.h>

#include <algorithm>
#include <deque>

namespace KV::SOUND {

// If no header names the known type, layerCount equals the number of headers, which sizesAddUp
// refuses. The count is taken from the member, so frameHeaders must be declared before layerCount.
KeptLayers::KeptLayers(FrameHeaders headers, ItemType::Id knownType)
    : frameHeaders(std::move(headers)),
      layerCount(
          std::ranges::find_if(frameHeaders, [&](const FrameHeader& header) { return header.names(knownType); }) -
          frameHeaders.begin())
{
}

FrameHeader KeptLayers::outermost() const
{
    return frameHeaders.empty() ? FrameHeader{.domainId = 0} : frameHeaders.front();
}

/// The known frame is there, and every layer has room for its header and the frame inside it.
bool KeptLayers::sizesAddUp() const
{
    if (layerCount == frameHeaders.size())
        return false;
    for (std::size_t layer = 0; layer < layerCount; ++layer) {
        // The size is compared with the header first, as the subtraction would otherwise wrap
        // round.
        const std::uint64_t size = frameHeaders[layer].size;
        if (size < FrameHeader::storedSize || size - FrameHeader::storedSize < frameHeaders[layer + 1].size)
            return false;
    }
    return true;
}

std::uint64_t KeptLayers::trailingSize(std::size_t layer) const
{
    // With sizes 100 outside and 60 inside, 40 - storedSize bytes trail. Valid just after
    // sizesAddUp has agreed.
    return frameHeaders[layer].size - FrameHeader::storedSize - frameHeaders[layer + 1].size;
}

std::uint64_t KeptLayers::totalTrailingSize() const
{
    // The sum of trailingSize over the layers, in which the sizes between cancel out; without
    // layers it is 0.
    return frameHeaders.front().size - layerCount * FrameHeader::storedSize - frameHeaders[layerCount].size;
}

Status KeptLayers::read(GP::Stream& stream, const std::function<Status()>& readKnownFrame)
{
    if (!sizesAddUp())
        return Status::unsupportedVersion;
    if (!skip(stream, layerCount * FrameHeader::storedSize))
        return Status::cannotOpen;
    if (const Status status = readKnownFrame(); !status.isOk())
        return status;

    auto bytes = attempt([&] { return readBytes(stream, totalTrailingSize()); });
    if (!bytes)
        return Status::unsupportedVersion;
    trailingBytes = std::move(*bytes);
    return Status::ok;
}

Status KeptLayers::write(GP::Stream& stream, const std::function<Status()>& writeKnownFrame) const
{
    if (!sizesAddUp() || trailingBytes.size() != totalTrailingSize())
        return Status::itemBodyNotLoaded;

    // A deque builds the patchers in place and does not move them as it grows.
    std::deque<StreamSizePatcher> openLayers;
    for (std::size_t layer = 0; layer < layerCount; ++layer) {
        openLayers.emplace_back(stream, StreamSizePatcher::Counts::itselfToo);
        frameHeaders[layer].write(stream);
    }
    if (const Status status = writeKnownFrame(); !status.isOk())
        return status;

    // Trailing bytes lie innermost layer first. A layer's patcher is dropped after its bytes are
    // written, so that they count towards its size.
    for (std::span<const std::uint8_t> rest = trailingBytes; !openLayers.empty(); openLayers.pop_back()) {
        const std::uint64_t count = trailingSize(openLayers.size() - 1);
        writeBytes(stream, rest.first(count));
        rest = rest.subspan(count);
    }
    return Status::ok;
}

} // namespace KV::SOUND

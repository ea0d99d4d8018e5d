/*
 * Reads and writes frame headers, and peeks at the run of them that opens a stored item, so that
 * its classes are known before it is read.
 */
#include <kv-sound/FrameHeader.h>

#include "Streams.h"

#include <kv-sound/ItemHeader.h>

namespace KV::SOUND {

namespace {

/// Stays inside the outermost frame. Otherwise each item of a damaged file could send the peek through all the rest.
bool hasAnotherHeader(const FrameHeaders& headers)
{
    // The run ends at the base item's header. Headers take 20 bytes, so an outermost size of 100
    // allows five at most.
    return headers.empty() ||
           (!headers.back().names(ItemType::item) && headers.size() < headers.front().size / FrameHeader::storedSize);
}

} // namespace

FrameHeader FrameHeader::read(GP::Stream& stream)
{
    FrameHeader header;
    header.size = stream.readUInt64();
    header.domainId = stream.readUInt32();
    header.typeId = stream.readUInt32();
    header.frameVersion = stream.readUInt32();
    return header;
}

void FrameHeader::write(GP::Stream& stream) const
{
    stream.writeUInt64(size);
    stream.writeUInt32(domainId);
    stream.writeUInt32(typeId);
    stream.writeUInt32(frameVersion);
}

FrameHeaders readFrameHeaders(GP::Stream& stream)
{
    FrameHeaders headers;
    if (bytesLeft(stream) < ItemHeader::storedSize)
        return headers;

    const std::int64_t start = position(stream);
    if (ItemHeader::read(stream).valid) {
        while (hasAnotherHeader(headers) && bytesLeft(stream) >= FrameHeader::storedSize)
            headers.push_back(FrameHeader::read(stream));
    }
    // The position is restored even if the item header was not valid; the list is then empty.
    stream.getStorage()->setPosition(start, GP::SeekOrigin::Begin);
    return headers;
}

} // namespace KV::SOUND

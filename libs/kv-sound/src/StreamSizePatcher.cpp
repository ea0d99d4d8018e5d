/*
 * Notes the stream's position on construction and, on destruction, goes back there to write the
 * 64-bit size of what followed, then returns to the end. Whatever was written first is overwritten
 * by that size, so room for it has to come first. The two item writers see to this by writing
 * their header at once.
 */
#include <kv-sound/StreamSizePatcher.h>

#include "Streams.h"

#include <kv-sound/FrameHeader.h>
#include <kv-sound/ItemHeader.h>

namespace KV::SOUND {

StreamSizePatcher::StreamSizePatcher(GP::Stream& stream, Counts counts)
    : stream(stream), counts(counts), start(position(stream))
{
}

StreamSizePatcher::~StreamSizePatcher()
{
    // Moving would clear a storage's error, and the write would pass for complete.
    if (!isUsable(stream))
        return;

    const std::int64_t end = position(stream);
    const auto size = static_cast<std::uint64_t>(end - start);
    stream.getStorage()->setPosition(start, GP::SeekOrigin::Begin);
    // From position 100 to 164 this writes 64 for itselfToo, and otherwise 56, leaving out the
    // eight bytes of the size field.
    stream.writeUInt64(counts == Counts::itselfToo ? size : size - sizeof(std::uint64_t));
    if (isUsable(stream))
        stream.getStorage()->setPosition(end, GP::SeekOrigin::Begin);
}

ItemHeaderWriter::ItemHeaderWriter(GP::Stream& stream, const Uuid& uuid) : StreamSizePatcher(stream, Counts::itselfToo)
{
    ItemHeader{.uuid = uuid}.write(stream);
}

ItemFrameWriter::ItemFrameWriter(GP::Stream& stream, ItemType::Id type) : StreamSizePatcher(stream, Counts::itselfToo)
{
    FrameHeader{.typeId = type}.write(stream);
}

} // namespace KV::SOUND

/*
 * Reads and writes the item header in one fixed field order and judges it by its tag alone.
 */
#include <kv-sound/ItemHeader.h>

namespace KV::SOUND {

ItemHeader ItemHeader::read(GP::Stream& stream)
{
    ItemHeader header;
    header.size = stream.readUInt64();
    header.headerVersion = stream.readUInt32();
    header.tag = stream.readUInt32();
    header.valid = header.tag == expectedTag;
    // With a wrong tag the reading stops after 16 bytes, and the size and version already taken in
    // mean nothing.
    if (header.valid) {
        header.headerSubVersion = stream.readUInt32();
        header.reserved = stream.readUInt32();
        header.uuid.read(stream);
    }
    return header;
}

void ItemHeader::write(GP::Stream& stream) const
{
    stream.writeUInt64(size);
    stream.writeUInt32(headerVersion);
    stream.writeUInt32(tag);
    stream.writeUInt32(headerSubVersion);
    stream.writeUInt32(reserved);
    uuid.write(stream);
}

} // namespace KV::SOUND

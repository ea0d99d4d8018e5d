/*
 * Makes random identifiers and moves them to and from streams, in the same field order both ways.
 * The byte order is the stream's, so both sides must set it alike.
 */
#include <kv-sound/Uuid.h>

#include "Streams.h"

#include <gp/Uuid.h>

namespace KV::SOUND {

Uuid Uuid::random()
{
    const GP::Uuid source = kv::commons::fastRandomUuid();
    // `source` must outlive the stream, which only refers to its bytes.
    SpanReader stream(source.data);
    stream.setByteOrder(GP::Stream::bigEndian); // So that the version bits land in `data3`, where they belong.
    Uuid uuid;
    uuid.read(stream);
    return uuid;
}

void Uuid::write(GP::Stream& stream) const
{
    stream.writeUInt32(data1);
    stream.writeUInt16(data2);
    stream.writeUInt16(data3);
    writeBytes(stream, data4);
}

void Uuid::read(GP::Stream& stream)
{
    data1 = stream.readUInt32();
    data2 = stream.readUInt16();
    data3 = stream.readUInt16();
    for (std::uint8_t& byte : data4)
        byte = stream.readUInt8();
}

} // namespace KV::SOUND

/*
 * Adds a picture type and a file name to a binary chunk, whose own fields are not handled here.
 */
#include <kv-sound/items/PictureItem.h>

#include "Streams.h"

#include <gp/FileReference.h>
#include <gp/TextConversion.h>

namespace KV::SOUND {

void PictureItem::getProperties(PropertyList& list) const
{
    list.add("picture-type", pictureType);
    list.add("filename", fileName);
    BinaryChunkItem::getProperties(list);
}

Status PictureItem::writeFields(GP::Stream& stream, WriteContext&)
{
    stream.writeUInt32(static_cast<std::uint32_t>(pictureType));
    stream.writeString(fileName);
    return Status::ok;
}

Status PictureItem::readFields(GP::Stream& stream, ReadContext&, std::uint32_t version)
{
    constexpr std::uint32_t versionWithFileReference = 1;
    pictureType = static_cast<std::int32_t>(stream.readUInt32());
    // Version 1 stores a whole file reference, of which the path alone is kept. Other versions
    // store a length and the bytes of the name, and a length beyond the data makes `readBytes`
    // throw.
    if (version == versionWithFileReference) {
        fileName = GP::wstringToUTF8(GP::readFileReference(stream).path);
    } else {
        const auto bytes = readBytes(stream, stream.readUInt32());
        fileName.assign(bytes.begin(), bytes.end());
    }
    return Status::ok;
}

} // namespace KV::SOUND

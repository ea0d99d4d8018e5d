#include <kv-sound/items/EncryptionItem.h>

namespace KV::SOUND {

EncryptionItem::EncryptionItem()
{
    encoded = false;
}

EncryptionItem::EncryptionItem(const EncryptionItem& other) : ItemClass(other)
{
    encoded = false;
}

bool EncryptionItem::setEncrypted(bool encrypted)
{
    encoded = encrypted;
    return encrypted ? moveChildrenToSubtree() : moveSubtreeToChildren();
}

std::size_t EncryptionItem::decodeSubtree(std::span<const std::uint8_t> stored, std::span<std::uint8_t> plain) const
{
    return contentFlag == 0 ? SubtreeItem::decodeSubtree(stored, plain) : 0;
}

Status EncryptionItem::writeFields(GP::Stream& stream, WriteContext&)
{
    // A blob made here is ours to decode, whatever the flag said when the subtree was read inline.
    const bool madeHere = encoded && !holdsBlob();
    stream.writeUInt8(madeHere ? 0 : contentFlag);
    return Status::ok;
}

Status EncryptionItem::readFields(GP::Stream& stream, ReadContext& context, std::uint32_t)
{
    contentFlag = stream.readUInt8();
    return encoded && contentFlag == 0 ? decodeStoredBlob(context) : Status::ok;
}

} // namespace KV::SOUND

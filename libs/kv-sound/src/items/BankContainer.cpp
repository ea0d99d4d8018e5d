/*
 * Accepts banks alone as children, numbers them through `addChildFromKey100`, and stores one u32
 * of its own.
 */
#include <kv-sound/items/BankContainer.h>

namespace KV::SOUND {

bool BankContainer::addChild(std::unique_ptr<Item>&& child)
{
    // A child of another type is refused before it is moved from.
    return isA(child.get(), ItemType::bank) && addChildFromKey100(std::move(child));
}

Item* BankContainer::createBank()
{
    return addNew(ItemType::bank);
}

Status BankContainer::writeFields(GP::Stream& stream, WriteContext&)
{
    stream.writeUInt32(containerValue);
    return Status::ok;
}

Status BankContainer::readFields(GP::Stream& stream, ReadContext&, std::uint32_t)
{
    containerValue = stream.readUInt32();
    return Status::ok;
}

} // namespace KV::SOUND

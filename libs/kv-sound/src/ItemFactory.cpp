/*
 * Creates plain Items: createItem answers their one type and domain and gives null for others,
 * while createGenericItem wraps an Item in whatever frame headers it is given.
 */
#include <kv-sound/ItemFactory.h>

#include <kv-sound/GenericItem.h>

namespace KV::SOUND {

std::unique_ptr<Item> ItemFactory::createItem(std::uint32_t typeId, std::uint32_t domainId)
{
    return typeId == ItemType::item && domainId == soundDomain ? std::make_unique<Item>() : nullptr;
}

std::unique_ptr<Item> ItemFactory::createGenericItem(const FrameHeaders& headers)
{
    return std::make_unique<GenericItem<Item>>(headers);
}

} // namespace KV::SOUND

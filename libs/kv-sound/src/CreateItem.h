#pragma once

#include <kv-sound/Init_SOUND.h>
#include <kv-sound/ItemFactory.h>

namespace KV::SOUND {

/// Asks the installed factory; null if there is none or it does not know the class.
inline std::unique_ptr<Item> createItem(std::uint32_t typeId, std::uint32_t domainId = soundDomain)
{
    return itemFactory() ? itemFactory()->createItem(typeId, domainId) : nullptr;
}

} // namespace KV::SOUND

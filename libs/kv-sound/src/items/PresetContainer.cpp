/*
 * Accepts presets alone as children, and refuses others before they are moved from.
 */
#include <kv-sound/items/PresetContainer.h>

namespace KV::SOUND {

bool PresetContainer::addChild(std::unique_ptr<Item>&& child)
{
    return isA(child.get(), ItemType::preset) && addChildFromKey100(std::move(child));
}

Item* PresetContainer::createPreset()
{
    return addNew(ItemType::preset);
}

} // namespace KV::SOUND

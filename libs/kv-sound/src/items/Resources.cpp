/*
 * Sorts samples, pictures and other binaries into three group items, which are made at
 * construction and found by key.
 */
#include <kv-sound/items/Resources.h>

namespace KV::SOUND {

namespace {

/// In the order of testing: a picture is a binary chunk too.
constexpr std::pair<ItemType::Id, std::uint32_t> groupOfClass[] = {
    {ItemType::pictureItem, Resources::picturesKey},
    {ItemType::binaryChunkItem, Resources::genericBinariesKey},
    {ItemType::audioSampleItem, Resources::samplesKey},
};

// A group that is missing counts as empty.
std::uint32_t sizeOf(const Item* group)
{
    return group ? group->childCount() : 0;
}

} // namespace

Resources::Resources()
{
    for (const std::uint32_t key : {samplesKey, picturesKey, genericBinariesKey})
        createChild(key, ItemType::item);
}

void Resources::getProperties(PropertyList& list) const
{
    list.add("num-samples", sizeOf(child(samplesKey)));
    list.add("num-pictures", sizeOf(child(picturesKey)));
    list.add("num-generic-binaries", sizeOf(child(genericBinariesKey)));
}

bool Resources::addChild(std::unique_ptr<Item>&& child)
{
    // The first type that fits decides; if its group is missing, the child is refused and no later
    // group is tried.
    for (const auto& [type, key] : groupOfClass) {
        if (isA(child.get(), type)) {
            // The parameter hides the method `child`, so the lookup goes through `children()`.
            Item* const group = children().find(key);
            return group && group->addChild(std::move(child));
        }
    }
    return false;
}

} // namespace KV::SOUND

/*
 * Keeps both ends of the tree's links in step: a parent owns its children in childList under
 * numeric keys, and a child points back through parentItem. The methods here that add a child end
 * in adopt, which sets that pointer once the list has accepted the item. moveTo and detach go the
 * other way and ask the parent's list for the item's key.
 */
#include <kv-sound/Item.h>

#include "CreateItem.h"

#include <iterator>

namespace KV::SOUND {

Item::Item() = default;

// The parent does not list the copy, so moveTo and detach fail on it until something adopts it.
Item::Item(const Item& other) : parentItem(other.parentItem), bodySkipped(other.bodySkipped)
{
    for (const auto& [key, child] : other.childList)
        adopt(key, child->clone());
}

Item::~Item()
{
    forgetSkippedBody();
}

bool Item::isKindOf(std::uint32_t type, std::uint32_t domain) const
{
    return type == classId && domain == soundDomain;
}

std::unique_ptr<Item> Item::clone() const
{
    return std::make_unique<Item>(*this);
}

bool Item::addChild(std::unique_ptr<Item>&& child)
{
    // Starting at the child count, keys 0, 1, 2 lead to 3, while 0, 1, 3 lead to 4 and leave the
    // gap at 2.
    return adoptFromKey(childCount(), std::move(child));
}

bool Item::addChildFromKey100(std::unique_ptr<Item>&& child)
{
    return adoptFromKey(100, std::move(child));
}

Item* Item::addNewBinaryChunkItem()
{
    return addNew(ItemType::binaryChunkItem);
}

Item* Item::addNew(ItemType::Id type)
{
    std::unique_ptr<Item> owner = createItem(type);
    Item* const item = owner.get();
    return addChild(std::move(owner)) ? item : nullptr;
}

Item* Item::createChild(std::uint32_t key, ItemType::Id type)
{
    return adopt(key, createItem(type)) ? child(key) : nullptr;
}

bool Item::moveTo(Item& newParent)
{
    const auto key = parentItem ? parentItem->childList.keyOf(*this) : std::nullopt;
    if (!key)
        return false;
    // Has to come before remove takes the item out of its old list, since a refused insertion
    // afterwards would leave it without a place in either tree.
    const Item* const occupant = newParent.child(*key);
    if (occupant && occupant != this)
        return false;
    return newParent.adopt(*key, parentItem->childList.remove(*key));
}

std::unique_ptr<Item> Item::detach()
{
    const auto key = parentItem ? parentItem->childList.keyOf(*this) : std::nullopt;
    return key ? std::exchange(parentItem, nullptr)->childList.remove(*key) : nullptr;
}

Item* Item::childAt(std::uint32_t index) const
{
    return index < childCount() ? std::next(childList.begin(), index)->child.get() : nullptr;
}

bool Item::adopt(std::uint32_t key, std::unique_ptr<Item>&& child)
{
    Item* const item = child.get();
    if (!childList.insert(key, std::move(child)))
        return false;
    item->parentItem = this;
    return true;
}

bool Item::adoptFromKey(std::uint32_t firstKey, std::unique_ptr<Item>&& child)
{
    // Ends the search and is not given out as a key; the child then stays with the caller.
    constexpr std::uint32_t noKey = 0xFFFFFFFF;
    std::uint32_t key = firstKey;
    while (key != noKey && childList.find(key))
        ++key;
    return key != noKey && adopt(key, std::move(child));
}

void Item::forgetSkippedBody()
{
    // The table is keyed by address, so a record left behind could be taken for that of a later
    // item. The lock gives null if the table is already gone.
    if (const auto table = std::exchange(recordedIn, {}).lock())
        table->erase(this);
}

} // namespace KV::SOUND

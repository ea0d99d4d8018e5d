#pragma once

#include <kv-sound/Item.h>

namespace KV::SOUND {

/// Refers to an item, or to none, without owning it. It must not be used once the item is gone, and a read into a
/// repository replaces every item but the root. For the thread that uses the tree.
class ItemHandle {
public:
    ItemHandle() = default;
    explicit ItemHandle(Item* item) noexcept : item(item) {}

    bool isValid() const noexcept { return item != nullptr; }
    Item* get() const noexcept { return item; }

private:
    Item* item = nullptr;
};

/// A handle of any item.
class HItem : public ItemHandle {
public:
    using ItemHandle::ItemHandle;
};

/// A handle of a preset.
class HPreset : public ItemHandle {
public:
    using ItemHandle::ItemHandle;

    /// Empty unless the item is a kind of preset.
    explicit HPreset(const HItem& any) : ItemHandle(isA(any.get(), ItemType::preset) ? any.get() : nullptr) {}
};

/// The base of the classes that work on a tree through handles.
class ItemAccessor {
public:
    virtual ~ItemAccessor() = default;
};

} // namespace KV::SOUND

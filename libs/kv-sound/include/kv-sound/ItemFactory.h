#pragma once

#include <kv-sound/FrameHeader.h>
#include <kv-sound/Item.h>

#include <memory>

namespace KV::SOUND {

/// Turns stored type ids into items. This base knows only Item, and keeps every other class as raw frames around one.
/// Has no state, so any thread may call it.
class ItemFactory {
public:
    virtual ~ItemFactory() = default;

    /// A new item in its default state; null if the factory does not know the class.
    virtual std::unique_ptr<Item> createItem(std::uint32_t typeId, std::uint32_t domainId);

    /// An item that keeps the frames of the classes that the factory does not know.
    virtual std::unique_ptr<Item> createGenericItem(const FrameHeaders& headers);
};

} // namespace KV::SOUND

/*
 * Holds a bank's name and passes its presets on to a container child, which is made with the bank
 * and looked up by key on each use.
 */
#include <kv-sound/items/Bank.h>

#include "Streams.h"

#include <kv-sound/items/PresetContainer.h>

namespace KV::SOUND {

Bank::Bank()
{
    createChild(presetContainerKey, ItemType::presetContainer);
}

void Bank::getProperties(PropertyList& list) const
{
    // Until the body is loaded the name is not known, so it is left out.
    if (!bodyNotLoaded())
        list.add("bankname", bankName);
}

void Bank::setProperties(const PropertyList& list)
{
    findTextProperty(list, "bankname", bankName);
}

bool Bank::addChild(std::unique_ptr<Item>&& child)
{
    Item* const container = children().find(presetContainerKey);
    // The type is tested before the move, so a child of the wrong type stays with the caller.
    return container && isA(child.get(), ItemType::preset) && container->addChildFromKey100(std::move(child));
}

Item* Bank::createPreset()
{
    auto* const container = child<PresetContainer>(presetContainerKey);
    return container ? container->createPreset() : nullptr;
}

Status Bank::writeFields(GP::Stream& stream, WriteContext&)
{
    stream.writeUTF16String(bankName);
    return Status::ok;
}

Status Bank::readFields(GP::Stream& stream, ReadContext&, std::uint32_t)
{
    bankName = readText(stream);
    return Status::ok;
}

} // namespace KV::SOUND

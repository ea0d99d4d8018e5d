/*
 * Describes a preset by its authoring application and version, and gives each new one sound info,
 * controller assignments and an encryption item with a preset chunk inside. The body is a flag
 * byte, the application and a version record.
 */
#include <kv-sound/items/Preset.h>

#include "Streams.h"

#include <kv-sound/VersionField.h>

namespace KV::SOUND {

Preset::Preset()
{
    createChild(soundInfoKey, ItemType::soundInfoItem);
    createChild(controllerAssignmentsKey, ItemType::controllerAssignments);
    if (Item* const subtree = createChild(subtreeKey, ItemType::encryptionItem))
        subtree->addNew(ItemType::presetChunkItem);
}

void Preset::getProperties(PropertyList& list) const
{
    list.add("kv_factory_flag", factoryFlag != 0);
    list.add("authoring-app", authoringApp);
    list.add("authoring-app-version", fullVersionText(authoringAppVersion));
}

void Preset::setProperties(const PropertyList& list)
{
    findUIntProperty(list, "authoring-app", authoringApp);
    std::string text;
    findTextProperty(list, "authoring-app-version", text);
    // Text that the parser refuses, such as one of more than 128 characters, leaves the old
    // version in place.
    authoringAppVersion = attempt([&] { return parseVersionText(text); }).value_or(authoringAppVersion);
}

Status Preset::writeFields(GP::Stream& stream, WriteContext&)
{
    // This is the byte that `readFields` takes as `factoryFlag`; it is written as zero whatever
    // the field holds.
    stream.writeUInt8(0);
    stream.writeUInt32(authoringApp);
    return writeVersionField(stream, authoringAppVersion) ? Status::ok : Status::notSupported;
}

Status Preset::readFields(GP::Stream& stream, ReadContext&, std::uint32_t)
{
    factoryFlag = stream.readUInt8();
    authoringApp = stream.readUInt32();
    return readVersionField(stream, authoringAppVersion) ? Status::ok : Status::notSupported;
}

} // namespace KV::SOUND

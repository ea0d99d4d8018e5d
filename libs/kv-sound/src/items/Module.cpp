/*
 * Stores the authoring application, its version and one further word, and gives each new module a
 * sound info child and an encryption item that already contains a binary chunk.
 */
#include <kv-sound/items/Module.h>

#include <kv-sound/VersionField.h>

namespace KV::SOUND {

Module::Module()
{
    createChild(soundInfoKey, ItemType::soundInfoItem);
    if (Item* const subtree = createChild(subtreeKey, ItemType::encryptionItem))
        subtree->addNewBinaryChunkItem();
}

Status Module::writeFields(GP::Stream& stream, WriteContext&)
{
    stream.writeUInt32(authoringApp);
    writeVersionField(stream, authoringAppVersion);
    stream.writeUInt32(moduleValue);
    return Status::ok;
}

Status Module::readFields(GP::Stream& stream, ReadContext&, std::uint32_t)
{
    authoringApp = stream.readUInt32();
    // Without a valid version record the position of the next word is unknown, so reading stops.
    if (!readVersionField(stream, authoringAppVersion))
        return Status::notSupported;
    moduleValue = stream.readUInt32();
    return Status::ok;
}

} // namespace KV::SOUND

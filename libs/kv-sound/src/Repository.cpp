/*
 * Reads, writes and edits the item tree held in root. The overloads narrow down: a file is written
 * by way of a memory buffer and read by way of readFile, and both directions end in the root's
 * writeWithHeader or readWithHeader. loadItem later fetches bodies that a filtered read skipped,
 * from the records in the context or in a caller's table. The preset accessors look up a child of
 * the preset under a fixed key and mostly turn away items whose body is not loaded.
 */
#include <kv-sound/Repository.h>

#include "CreateItem.h"
#include "Streams.h"

#include <kv-sound/items/ControllerAssignments.h>
#include <kv-sound/items/Preset.h>
#include <kv-sound/items/PresetChunkItem.h>
#include <kv-sound/items/SoundInfoItem.h>
#include <kv-sound/items/SubtreeItem.h>

#include <gp/FileContainerItemStorage.h>
#include <gp/FileStream.h>
#include <gp/ReplaceFile.h>

#include <new>
#include <stdexcept>

namespace KV::SOUND {

namespace {

// Files of up to 256 MiB are read into memory as a whole; larger ones are read directly from their
// stream.
constexpr std::uint64_t largestBufferedFile = 0x10000000;

// Gives null for a null item, one whose body was skipped and one of another class, so that callers
// can chain lookups and test once at the end.
template <class T>
T* ifLoaded(Item* item)
{
    return item && !item->bodyNotLoaded() ? dynamic_cast<T*>(item) : nullptr;
}

template <class T>
T* childOf(const Item* item, std::uint32_t key)
{
    return item ? item->child<T>(key) : nullptr;
}

/// The chunk item is a child of the subtree item until that is encrypted, and a child of its root afterwards.
PresetChunkItem* findChunkItem(const SubtreeItem* subtree)
{
    if (!subtree)
        return nullptr;
    Item* const first = subtree->childAt(0);
    // dynamic_cast turns null into null, so a subtree that is empty in both places simply has no
    // chunk item.
    return dynamic_cast<PresetChunkItem*>(first ? first : subtree->subtreeRoot().childAt(0));
}

// A load may record further skipped items, and the caller's table is const, so the load works on a
// copy. Whatever is added to it ends with the context.
ReadContext contextWithCopyOf(const SkippedBodies& table)
{
    ReadContext context;
    *context.skippedBodies = table;
    return context;
}

} // namespace

// The root is null if the factory does not know its type; read and write then answer
// unknownItemType.
Repository::Repository() : root(createItem(ItemType::repositoryRoot)) {}

Status Repository::write(GP::Stream& stream)
{
    WriteContext context;
    return write(stream, context);
}

Status Repository::write(GP::Stream& stream, WriteContext& context)
{
    return root ? root->writeWithHeader(stream, context) : Status::unknownItemType;
}

Status Repository::write(const Path& file)
{
    WriteContext context;
    return write(file, context);
}

Status Repository::write(const Path& file, WriteContext& context)
{
    // The whole tree is encoded in memory first, so an item that cannot be written leaves the
    // existing file untouched.
    BufferWriter buffer;
    if (const Status status = write(buffer, context); !status.isOk())
        return status;
    return GP::replaceFile(file, buffer.written()) ? Status::ok : Status::cannotOpen;
}

Status Repository::write(const Path&, const std::string&)
{
    return Status::notSupported;
}

Status Repository::write(const Path&, const std::string&, WriteContext&)
{
    return Status::notSupported;
}

Status Repository::read(GP::Stream& stream)
{
    ReadContext context;
    return read(stream, context);
}

Status Repository::read(GP::Stream& stream, ReadContext& context)
{
    // Old records hold positions in the stream of an earlier read and would mislead a later
    // loadItem.
    if (context.skippedBodies)
        context.skippedBodies->clear();
    try {
        return root ? root->readWithHeader(stream, context) : Status::unknownItemType;
    } catch (const std::bad_alloc&) {
        // Turns a failed allocation into a status; other exceptions still reach the caller.
        return Status::notSupported;
    }
}

Status Repository::read(const Path& file)
{
    ReadContext context;
    return read(file, context);
}

Status Repository::read(const Path& file, ReadContext& context)
{
    GP::FileStream stream;
    // The file is open just for this call. Loading skipped bodies later opens it again, with the
    // positions kept in the context.
    return stream.getFileStorage().open(file, GP::StorageMode::Read) ? readFile(stream, context) : Status::cannotOpen;
}

Status Repository::read(const Path& containerFile, const std::string& itemPath, ReadContext& context)
{
    // Without an item path, the file is the repository itself and not a container around it.
    if (itemPath.empty())
        return read(containerFile, context);

    GP::FileContainerItemStorage item;
    try {
        if (!item.open(containerFile, itemPath, GP::StorageMode::Read))
            return Status::cannotOpen;
    } catch (const std::runtime_error&) {
        // The path is not well-formed, or a part file went away meanwhile.
        return Status::cannotOpen;
    }
    GP::Stream stream(&item);
    return readFile(stream, context);
}

Status Repository::readFile(GP::Stream& file, ReadContext& context)
{
    // Both callers pass a stream they have just opened, so positions in the buffer equal positions
    // in the file. The records of skipped bodies rely on that when loadItem is later given the
    // file.
    const std::uint64_t size = bytesLeft(file);
    if (size > largestBufferedFile)
        return read(file, context);

    const auto bytes = attempt([&] { return readBytes(file, size); });
    if (!bytes)
        return Status::cannotOpen;
    SpanReader stream(*bytes);
    return read(stream, context);
}

// The other overloads end here. The stream must hold the same data as the one the tree was read
// from, since the records are positions in it. A depth of 0 loads the item alone, 1 its children
// as well.
bool Repository::loadItem(HItem item, GP::Stream& stream, ReadContext& context, std::uint32_t depth)
{
    return item.isValid() && item.get()->loadSkipped(stream, context, depth).isOk();
}

bool Repository::loadItem(HItem item, GP::Stream& stream, const SkippedBodies& table, std::uint32_t depth)
{
    ReadContext context = contextWithCopyOf(table);
    return loadItem(item, stream, context, depth);
}

bool Repository::loadItem(HItem item, const Path& file, ReadContext& context, std::uint32_t depth)
{
    GP::FileStream stream;
    return stream.getFileStorage().open(file, GP::StorageMode::Read) && loadItem(item, stream, context, depth);
}

bool Repository::loadItem(HItem item, const Path& file, const SkippedBodies& table, std::uint32_t depth)
{
    ReadContext context = contextWithCopyOf(table);
    return loadItem(item, file, context, depth);
}

// The repository keeps ownership, so the handle must not be used after it.
HItem Repository::getRoot() const
{
    return HItem(root.get());
}

HPreset Repository::createPreset(HItem parent)
{
    Item* const loaded = ifLoaded<Item>(parent.get());
    // The new preset takes the next free key under the parent. The handle holds null if the parent
    // is null, not loaded or refuses the child.
    return HPreset(loaded ? loaded->addNew(ItemType::preset) : nullptr);
}

const Uuid* Repository::getUuid(ItemHandle item) const
{
    // Works for skipped items too, because the identifier is read from the header before the
    // filter is asked. The pointer leads into the item and lasts no longer than that.
    return item.isValid() ? &item.get()->uuid() : nullptr;
}

std::uint32_t Repository::getAuthoringApp(ItemHandle preset) const
{
    const auto* const loaded = ifLoaded<Preset>(preset.get());
    // Zero is also the answer for a null, unloaded or different item, so it does not prove that
    // the preset stores a zero.
    return loaded ? loaded->authoringApp : 0;
}

bool Repository::setAuthoringApp(ItemHandle preset, std::uint32_t applicationId, const GP::VersionNumber& version)
{
    auto* const loaded = ifLoaded<Preset>(preset.get());
    if (!loaded)
        return false;
    loaded->authoringApp = applicationId;
    loaded->authoringAppVersion = version;
    return true;
}

std::uint8_t Repository::getFactoryFlag(ItemHandle preset) const
{
    const auto* const loaded = ifLoaded<Preset>(preset.get());
    return loaded ? loaded->factoryFlag : 0;
}

SoundInfoData* Repository::getSoundInfo(ItemHandle preset) const
{
    // Preset and child are tested separately, as a filter may have skipped either one. The result
    // points into the tree, so changes made through it are written with the next write.
    auto* const item = ifLoaded<SoundInfoItem>(childOf<Item>(ifLoaded<Item>(preset.get()), Preset::soundInfoKey));
    return item ? &item->data : nullptr;
}

void Repository::setSoundInfo(ItemHandle preset, const SoundInfoData& data)
{
    if (auto* const item = childOf<SoundInfoItem>(ifLoaded<Item>(preset.get()), Preset::soundInfoKey))
        item->data = data;
}

bool Repository::setName(ItemHandle preset, const std::string& name)
{
    // One field is changed in place, so the rest of the record has to be loaded already.
    auto* const item = ifLoaded<SoundInfoItem>(childOf<Item>(preset.get(), Preset::soundInfoKey));
    if (item)
        item->data.name = name;
    return item != nullptr;
}

ControllerAssignmentData* Repository::getControllerAssignments(ItemHandle preset) const
{
    auto* const item = childOf<ControllerAssignments>(ifLoaded<Item>(preset.get()), Preset::controllerAssignmentsKey);
    return item ? &item->data : nullptr;
}

bool Repository::setSubtreeEncrypted(ItemHandle preset, bool encrypted)
{
    auto* const subtree = childOf<SubtreeItem>(ifLoaded<Item>(preset.get()), Preset::subtreeKey);
    return subtree && subtree->setEncrypted(encrypted);
}

bool Repository::writePresetChunk(ItemHandle preset, ChunkWriter writer, bool deferred)
{
    const auto* const subtree = childOf<SubtreeItem>(preset.get(), Preset::subtreeKey);
    // A held blob is written in place of the subtree, so a chunk in there would never reach the file.
    if (subtree && subtree->holdsBlob() && subtree->childCount() == 0)
        return false;
    PresetChunkItem* const item = findChunkItem(subtree);
    return item && item->chunk.setWriter(std::move(writer), deferred);
}

bool Repository::readPresetChunk(ItemHandle preset, const ChunkReader& reader, bool decodeSubtree)
{
    auto* const subtree = childOf<SubtreeItem>(ifLoaded<Item>(preset.get()), Preset::subtreeKey);
    // Decodes on demand, when the subtree has no children and still holds its encrypted blob. A
    // subtree that already has children is left alone, so their contents are not read a second
    // time.
    if (decodeSubtree && subtree && subtree->childCount() == 0 && subtree->isEncrypted() && subtree->holdsBlob()) {
        ReadContext context;
        if (!subtree->decodeStoredBlob(context).isOk())
            return false;
    }
    // Looked up after the decoding, which may be what brings the chunk item into the tree.
    auto* const item = ifLoaded<PresetChunkItem>(findChunkItem(subtree));
    return item && item->chunk.readInto(reader);
}

} // namespace KV::SOUND

/*
 * Keeps an item's children in insertion order, with an index by key, and stores them as a
 * versioned list. The entries own the children, while the index holds iterators to the entries, so
 * both have to change together. Writing puts each child's key and ids ahead of the child, and
 * reading uses those ids to create an object that then reads itself.
 */
#include <kv-sound/Container.h>

#include "CreateItem.h"
#include "Streams.h"

#include <algorithm>

namespace KV::SOUND {

namespace {

constexpr std::uint32_t listVersion = 1;
constexpr std::uint64_t listHeaderSize = 8;
constexpr std::uint64_t entryHeaderSize = 12;
// An entry is at least its key and two ids, 12 bytes, followed by the item's own header and one
// frame header.
constexpr std::uint64_t leastEntrySize = entryHeaderSize + ItemHeader::storedSize + FrameHeader::storedSize;

/// The stream stands at the ids of an entry, and afterwards at its item.
std::unique_ptr<Item> createStoredItem(GP::Stream& stream)
{
    const std::uint32_t domainId = stream.readUInt32();
    const std::uint32_t typeId = stream.readUInt32();
    if (auto known = createItem(typeId, domainId))
        return known;
    // The peek at the frame headers puts the stream back, so the generic item can still be read
    // from its start.
    return itemFactory() ? itemFactory()->createGenericItem(readFrameHeaders(stream)) : nullptr;
}

} // namespace

Container::Container() = default;
Container::~Container() = default;

bool Container::insert(std::uint32_t key, std::unique_ptr<Item>&& child)
{
    // A refused child is not moved from, so the caller still owns it.
    if (!child || byKey.contains(key))
        return false;
    // The index needs list iterators that stay valid while other entries come and go.
    byKey.emplace(key, entries.insert(entries.end(), {key, std::move(child)}));
    return true;
}

std::unique_ptr<Item> Container::remove(std::uint32_t key)
{
    const auto node = byKey.extract(key);
    if (!node)
        return nullptr;
    // The child has to be taken out before its entry is erased, or it would be destroyed with it.
    std::unique_ptr<Item> child = std::move(node.mapped()->child);
    entries.erase(node.mapped());
    return child;
}

void Container::clear()
{
    byKey.clear();
    entries.clear();
}

Item* Container::find(std::uint32_t key) const
{
    const auto found = byKey.find(key);
    return found != byKey.end() ? found->second->child.get() : nullptr;
}

std::optional<std::uint32_t> Container::keyOf(const Item& child) const
{
    const auto found = std::ranges::find_if(entries, [&](const Entry& entry) { return entry.child.get() == &child; });
    return found != entries.end() ? std::optional(found->key) : std::nullopt;
}

Status Container::write(GP::Stream& stream, WriteContext& context)
{
    stream.writeUInt32(listVersion);
    writeCount(stream, entries.size());
    for (const auto& [key, child] : entries) {
        stream.writeUInt32(key);
        stream.writeUInt32(child->domainId());
        stream.writeUInt32(child->typeId());
        if (const Status status = child->writeWithHeader(stream, context); !status.isOk())
            return status;
    }
    return Status::ok;
}

Status Container::read(GP::Stream& stream, ReadContext& context)
{
    clear();
    // Every item ends with its list, so this also catches a cut in a storage that reports no short reads.
    if (bytesLeft(stream) < listHeaderSize)
        return Status::cannotOpen;
    if (stream.readUInt32() != listVersion)
        return Status::unsupportedVersion;
    const std::uint32_t count = stream.readUInt32();
    // Checking the count against the bytes left refuses an impossible one before any item is
    // created.
    if (count > bytesLeft(stream) / leastEntrySize)
        return Status::cannotOpen;

    for (std::uint32_t index = 0; index < count; ++index) {
        const std::uint32_t key = stream.readUInt32();
        std::unique_ptr<Item> child = createStoredItem(stream);
        if (!child)
            return Status::unknownItemType;
        // A failure part way leaves the children read so far in place.
        if (const Status status = child->readWithHeader(stream, context); !status.isOk())
            return status;
        // If a key occurs twice, the first child stays; the later one is read, which moves the
        // stream on, and then dropped.
        insert(key, std::move(child));
    }
    return Status::ok;
}

} // namespace KV::SOUND

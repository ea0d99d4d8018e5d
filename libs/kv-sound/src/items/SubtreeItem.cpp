/*
 * Keeps a tree of items under a root of its own, apart from the item's children, and stores it
 * inline or as a packed blob. A blob that is read stays as it came until `decodeStoredBlob` turns
 * it into items and drops it. As long as it is held, writing hands it on unchanged; otherwise the
 * tree is packed afresh.
 */
#include <kv-sound/items/SubtreeItem.h>

#include "Compression.h"
#include "CreateItem.h"
#include "Scopes.h"
#include "Streams.h"

#include <limits>

namespace KV::SOUND {

namespace {

// Takes the first child again and again, as each move removes it from `from`. A refusal stops the
// loop, with the earlier children already moved.
bool moveChildren(Item& from, Item& to)
{
    while (Item* const first = from.childAt(0)) {
        if (!first->moveTo(to))
            return false;
    }
    return true;
}

} // namespace

SubtreeItem::SubtreeItem() : root(createItem(ItemType::item))
{
    // The other methods use the root without a test, so there must be one even if the factory
    // gives none.
    if (!root)
        root = std::make_unique<Item>();
}

SubtreeItem::SubtreeItem(const SubtreeItem& other) : ItemClass(other), encoded(other.encoded), root(other.root->clone())
{
}

void SubtreeItem::getProperties(PropertyList& list) const
{
    root->getProperties(list);
    list.add("num-hidden-items", root->childCount());
}

void SubtreeItem::setProperties(const PropertyList& list)
{
    root->setProperties(list);
}

bool SubtreeItem::moveChildrenToSubtree()
{
    return moveChildren(*this, *root);
}

bool SubtreeItem::moveSubtreeToChildren()
{
    return moveChildren(*root, *this);
}

// Changes just the form of the next write; no items move, unlike in EncryptionItem.
bool SubtreeItem::setEncrypted(bool encrypted)
{
    encoded = encrypted;
    return true;
}

std::vector<std::uint8_t> SubtreeItem::encodeSubtree(std::span<const std::uint8_t> plain) const
{
    return compress(plain);
}

std::size_t SubtreeItem::decodeSubtree(std::span<const std::uint8_t> stored, std::span<std::uint8_t> plain) const
{
    return decompress(stored, plain);
}

void SubtreeItem::Blob::write(GP::Stream& stream) const
{
    stream.writeUInt32(decodedSize);
    writeCount(stream, bytes.size());
    writeBytes(stream, bytes);
}

Status SubtreeItem::writeFields(GP::Stream& stream, WriteContext& context)
{
    stream.writeUInt8(encoded ? 1 : 0);
    if (!encoded)
        return root->writeWithHeader(stream, context);
    if (!blob)
        return writeEncoded(stream, context);
    blob->write(stream);
    return Status::ok;
}

Status SubtreeItem::writeEncoded(GP::Stream& stream, WriteContext& context)
{
    // Both sizes go before the packed bytes, so the tree is written to memory first.
    BufferWriter buffer;
    const Status status = root->writeWithHeader(buffer, context);
    if (!isUsable(buffer))
        return Status::notSupported;
    if (!status.isOk())
        return status;

    const auto plain = buffer.written();
    const Blob packed{static_cast<std::uint32_t>(plain.size()), encodeSubtree(plain)};
    // The cast above may cut a size that needs more than 32 bits, but such a blob is never
    // written, as this returns first.
    if (std::max(plain.size(), packed.bytes.size()) > std::numeric_limits<std::uint32_t>::max())
        return Status::notSupported;
    packed.write(stream);
    return Status::ok;
}

Status SubtreeItem::readFields(GP::Stream& stream, ReadContext& context, std::uint32_t)
{
    // If reading fails below, no blob of an earlier load is left to be written by mistake.
    blob.reset();
    encoded = stream.readUInt8() != 0;
    if (!encoded)
        return root->readWithHeader(stream, context);

    const std::uint32_t decodedSize = stream.readUInt32();
    blob = Blob{decodedSize, readBytes(stream, stream.readUInt32())};
    return decodeOnRead() ? decodeStoredBlob(context) : Status::ok;
}

// On failure the blob is kept, so it can still be written as it came.
Status SubtreeItem::decodeStoredBlob(ReadContext& context)
{
    // The decoded size is a claim from the data. It is held against the stored size and then
    // charged to the budget, both before memory is taken for it.
    if (!blob || blob->decodedSize > blob->bytes.size() * maxExpansion)
        return Status::notSupported;
    const BudgetScope budget(context, blob->bytes.size());
    if (!context.spend(blob->decodedSize))
        return Status::notSupported;

    std::vector<std::uint8_t> plain(blob->decodedSize);
    // A decoder that gives up returns 0, which ends here too unless the blob claims to be empty.
    if (decodeSubtree(blob->bytes, plain) != plain.size())
        return Status::subtreeSizeMismatch;

    // These bytes are about to go, so nothing in them can be left for later.
    const ScopedValue filter(context.filterMode, ReadContext::FilterMode::readAll);
    const ScopedValue depthLimit(context.depthLimit, ReadContext::noDepthLimit);
    SpanReader stream(plain);
    const Status status = root->readWithHeader(stream, context);
    if (status.isOk())
        blob.reset();
    return status;
}

} // namespace KV::SOUND

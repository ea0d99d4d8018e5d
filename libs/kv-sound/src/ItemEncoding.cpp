// How an Item is written and read; the tree itself is in Item.cpp.

#include <kv-sound/Item.h>

#include "Scopes.h"
#include "Streams.h"

#include <kv-sound/FrameHeader.h>
#include <kv-sound/StreamSizePatcher.h>

namespace KV::SOUND {

namespace {

constexpr std::uint32_t itemBodyVersion = 1;

/// Moves to the end of something of `size` bytes that began at `start`; never backwards, never past the data.
bool skipToEnd(GP::Stream& stream, std::int64_t start, std::uint64_t size)
{
    // With size 100 and 40 bytes already read, 60 are skipped; with size 30 the test fails before
    // 30 - 40 could wrap round.
    const auto consumed = static_cast<std::uint64_t>(position(stream) - start);
    return size >= consumed && skip(stream, size - consumed);
}

} // namespace

Status Item::write(GP::Stream& stream, WriteContext&)
{
    const ItemFrameWriterT<Item> frame(stream);
    stream.writeUInt32(itemBodyVersion);
    return Status::ok;
}

Status Item::read(GP::Stream& stream, ReadContext&)
{
    // Read just to get past it: the version number at the start of the body decides whether the
    // rest is understood.
    FrameHeader::read(stream);
    if (stream.readUInt32() != itemBodyVersion)
        return Status::unsupportedVersion;
    bodySkipped = false;
    return Status::ok;
}

Status Item::writeWithHeader(GP::Stream& stream, WriteContext& context)
{
    onBeginWrite(stream, context);
    const Status status = writeStoredForm(stream, context);
    // Runs after a failure too, so that each onBeginWrite has its counterpart.
    onEndWrite(stream, context);
    return status.isOk() && !isUsable(stream) ? Status::cannotOpen : status;
}

Status Item::writeStoredForm(GP::Stream& stream, WriteContext& context)
{
    // Stays in scope until the children are written, because the reading side takes the header's
    // size to span header, body and children.
    const ItemHeaderWriter header(stream, identifier);
    const ScopedValue depth(context.depth, context.depth + 1);
    // Tested after the depth was raised, so an item at exactly maxNesting still passes.
    if (context.depth > maxNesting)
        return Status::notSupported;
    // The members of a skipped item hold no stored values, and writing them would replace the real
    // body with defaults.
    if (bodySkipped)
        return Status::itemBodyNotLoaded;
    if (const Status status = write(stream, context); !status.isOk())
        return status;
    return writeChildren(stream, context);
}

Status Item::writeChildren(GP::Stream& stream, WriteContext& context)
{
    onBeginWriteChildren(stream, context);
    const Status status = childList.write(stream, context);
    onEndWriteChildren(stream, context);
    return status;
}

Status Item::readWithHeader(GP::Stream& stream, ReadContext& context)
{
    const BudgetScope budget(context, bytesLeft(stream));
    onBeginRead(stream, context);
    const Status status = readStoredForm(stream, context);
    onEndRead(stream, context);
    // After a short read, whatever the readers concluded came from bytes that were not there.
    return isUsable(stream) ? status : Status::cannotOpen;
}

Status Item::readStoredForm(GP::Stream& stream, ReadContext& context)
{
    // Taken before the header is read, as header.size counts from there.
    const std::int64_t start = position(stream);
    const ItemHeader header = ItemHeader::read(stream);
    if (!header.valid)
        return Status::badItemHeader;
    identifier = header.uuid;

    const ScopedValue depth(context.depth, context.depth + 1);
    // Points at the local header. The scope ends before that header does, and skipFrames copies
    // what it needs to keep.
    const ScopedValue currentHeader(context.currentHeader, &header);
    if (context.depth > maxNesting)
        return Status::notSupported;

    // The filter decides about the body alone: a rejected item still has its identifier, and its
    // children are still read.
    const Status status = context.accepts(*this) ? read(stream, context) : skipFrames(stream, context);
    if (!status.isOk())
        return status;
    // With depthLimit 2, an item at depth 1 reads its children; those are at depth 2 and jump over
    // their own, to where the next sibling begins.
    if (context.depth < context.depthLimit)
        return readChildren(stream, context);
    return skipToEnd(stream, start, header.size) ? Status::okChildrenNotRead : Status::cannotOpen;
}

Status Item::skipFrames(GP::Stream& stream, ReadContext& context)
{
    const std::int64_t start = position(stream);
    const FrameHeader outermost = FrameHeader::read(stream);
    // The outermost frame encloses the others, so its size alone leads past the whole body to the
    // children.
    if (!skipToEnd(stream, start, outermost.size))
        return Status::cannotOpen;

    // An earlier read may have recorded this item in another table. That record goes first, since
    // recordedIn can name one table at a time.
    bodySkipped = true;
    forgetSkippedBody();
    // Without a table the item just stays marked as skipped, and loadSkipped will answer
    // noSkippedBodyRecord. In the record, bodySkip leaves out the outermost header, which
    // loadFrames adds again when it checks the length.
    if (context.skippedBodies) {
        (*context.skippedBodies)[this] = {
            .bodyPosition = start,
            .bodySkip = static_cast<std::int64_t>(outermost.size - FrameHeader::storedSize),
            .header = *context.currentHeader,
            .depth = context.depth,
        };
        recordedIn = context.skippedBodies;
    }
    return Status::ok;
}

Status Item::readChildren(GP::Stream& stream, ReadContext& context)
{
    onBeginReadChildren(stream, context);
    const Status status = childList.read(stream, context);
    // Children are kept all together or not at all; a partial list would look complete.
    if (!status.isOk())
        childList.clear();
    // These children came in through childList.read and not through adopt, so their parent
    // pointers are set here.
    for (const Container::Entry& entry : childList)
        entry.child->parentItem = this;
    onEndReadChildren(stream, context);
    return status;
}

// Brings in later what a filtered read passed over: the item's own body, then any tree embedded in
// it, then children down to `levels`. Zero means this item alone, 2 reaches the grandchildren. An
// item that is already loaded is passed through to its children, and one that the filter still
// rejects stays skipped without an error.
Status Item::loadSkipped(GP::Stream& stream, ReadContext& context, std::uint32_t levels)
{
    // Based on the whole storage and not on the bytes left, since a record may point to any
    // position in it.
    const BudgetScope budget(context, isUsable(stream) ? stream.getStorage()->getSize() : 0);
    const SkippedBody* const record = bodySkipped ? findSkippedBody(context) : nullptr;
    if (bodySkipped && !record)
        return Status::noSkippedBodyRecord;

    // Remembered here because loadFrames clears bodySkipped, and onEndRead below must run just for
    // a body loaded by this call.
    const bool loadsBody = bodySkipped && context.accepts(*this);
    Status status = loadsBody ? loadFrames(stream, context, *record) : Status::ok;
    // A tree inside the body belongs to the body: the item cannot be written while any of it is missing.
    if (status.isOk() && embeddedRoot())
        status = embeddedRoot()->loadSkipped(stream, context, ReadContext::noDepthLimit);
    if (status.isOk() && levels > 0)
        status = loadChildren(stream, context, levels - 1);
    if (status.isOk() && loadsBody)
        onEndRead(stream, context);
    return status;
}

const SkippedBody* Item::findSkippedBody(const ReadContext& context) const
{
    if (!context.skippedBodies)
        return nullptr;
    // A caller's copy of a table may still hold the record of an earlier item at this address.
    const auto found = context.skippedBodies->find(this);
    return found != context.skippedBodies->end() && found->second.header.uuid == identifier ? &found->second : nullptr;
}

Status Item::loadFrames(GP::Stream& stream, ReadContext& context, const SkippedBody& record)
{
    if (!isUsable(stream))
        return Status::cannotOpen;
    // The body is read at the depth it had the first time, but without a depth limit, so that
    // nothing nested in it is left out again.
    const ScopedValue depth(context.depth, record.depth);
    const ScopedValue depthLimit(context.depthLimit, ReadContext::noDepthLimit);
    const ScopedValue currentHeader(context.currentHeader, &record.header);

    onBeginRead(stream, context);
    stream.getStorage()->setPosition(record.bodyPosition, GP::SeekOrigin::Begin);
    // Fails before read touches any member, so the item stays skipped and can be tried again with
    // the right stream.
    if (bytesLeft(stream) < record.bodySkip + FrameHeader::storedSize)
        return Status::cannotOpen;
    Status status = read(stream, context);
    if (!isUsable(stream))
        status = Status::cannotOpen;
    // Half a body must not pass for a whole one and be written.
    bodySkipped = !status.isOk();
    return status;
}

Status Item::loadChildren(GP::Stream& stream, ReadContext& context, std::uint32_t levels)
{
    onBeginReadChildren(stream, context);
    for (const Container::Entry& entry : childList) {
        // Children loaded before a failure stay loaded, so another call passes through them and
        // goes on from there.
        if (const Status status = entry.child->loadSkipped(stream, context, levels); !status.isOk())
            return status;
    }
    onEndReadChildren(stream, context);
    return Status::ok;
}

} // namespace KV::SOUND

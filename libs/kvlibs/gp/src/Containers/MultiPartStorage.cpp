/*
 * Presents a row of part files as one continuous run of bytes. currentIndex and currentStart say
 * which part is in use and where it begins in the whole; the position inside it is the part's own.
 * Reads and writes are cut at part boundaries and go on in the next part through selectOrFail,
 * while setPosition walks the parts from the first to find the one holding the target. Sizes are
 * asked of the parts each time, and the unflushed flag makes getPartSize flush first so that
 * written bytes are counted.
 */
#include <gp/MultiPartStorage.h>

#include <algorithm>
#include <cstddef>

namespace KV::GP {

// Null stands both for an index out of range and for a slot whose part is not open.
template <typename Part>
Part* MultiPartStorage<Part>::partAt(std::int32_t index) const noexcept
{
    return index >= 0 && index < getPartCount() ? parts[static_cast<std::size_t>(index)].get() : nullptr;
}

// An index past the last part is accepted only when writing, and openPart then has to provide it.
// The part is rewound, so access continues at its first byte.
template <typename Part>
bool MultiPartStorage<Part>::selectPart(std::int32_t index)
{
    if (index < 0 || (index >= getPartCount() && !isWriting()))
        return false;
    if (!partAt(index) && !openPart(index))
        return false;
    currentIndex = index;
    currentStart = getPartOffset(index);
    partAt(index)->setPosition(0, SeekOrigin::Begin);
    return partAt(index)->isUsable();
}

// On failure the current part is given up, so the next read or write has to select one again.
template <typename Part>
bool MultiPartStorage<Part>::selectOrFail(std::int32_t index)
{
    if (selectPart(index))
        return true;
    currentIndex = noPart;
    setError();
    return false;
}

/// From the position in the current part.
template <typename Part>
std::uint64_t MultiPartStorage<Part>::bytesBefore(std::uint64_t partEnd)
{
    // Gives 0 instead of wrapping when the position is at or past the end.
    const auto position = static_cast<std::uint64_t>(partAt(currentIndex)->getPosition());
    return partEnd > position ? partEnd - position : 0;
}

template <typename Part>
std::uint64_t MultiPartStorage<Part>::read(void* destination, std::uint64_t count)
{
    if (!partAt(currentIndex) && !selectOrFail(std::max(currentIndex, 0)))
        return 0;

    std::uint64_t total = 0;
    do {
        // With 30 bytes wanted at position 90 of a 100-byte part, the first pass reads 10 and the
        // next part is asked for 20.
        const std::uint64_t wanted = std::min(count - total, bytesBefore(getPartSize(currentIndex)));
        const std::uint64_t delivered =
            partAt(currentIndex)->read(static_cast<std::byte*>(destination) + total, wanted);
        total += delivered;
        if (delivered < wanted || total == count) {
            state = total == count && partAt(currentIndex)->isUsable() ? StorageState::Ok : StorageState::Error;
            break;
        }
        // Reading never adds a part, not even in a mode that may.
        if (currentIndex + 1 == getPartCount()) {
            // Wanting 0 bytes here means the last part was already at its end, which is End and
            // keeps the part selected. If it still gave some bytes but too few, the state is Error
            // and the part is given up.
            state = wanted == 0 ? StorageState::End : StorageState::Error;
            currentIndex = wanted == 0 ? currentIndex : noPart;
            break;
        }
    } while (selectOrFail(currentIndex + 1));
    return total;
}

template <typename Part>
std::uint64_t MultiPartStorage<Part>::write(const void* source, std::uint64_t count)
{
    if (!partAt(currentIndex) && !selectOrFail(std::max(currentIndex, 0)))
        return 0;
    // With a limit of 0 no part could take a byte, and the loop below would go on adding parts.
    if (count == 0 || maxPartSize == 0) {
        setError();
        return 0;
    }

    std::uint64_t total = 0;
    do {
        const std::uint64_t wanted = std::min(count - total, bytesBefore(getPartCapacity(currentIndex)));
        const std::uint64_t stored = partAt(currentIndex)->write(static_cast<const std::byte*>(source) + total, wanted);
        // The part may still be buffering these bytes, so sizes need a flush until getSize has
        // been through the parts.
        unflushed = true;
        total += stored;
        if (stored < wanted)
            setError();
        if (stored < wanted || total == count)
            return total;
    } while (selectOrFail(currentIndex + 1));
    return 0;
}

template <typename Part>
std::int64_t MultiPartStorage<Part>::getPosition()
{
    if (currentIndex == noPart || currentIndex >= getPartCount()) {
        setError();
        return -1;
    }
    Part* part = partAt(currentIndex);
    return part ? part->getPosition() + static_cast<std::int64_t>(currentStart) : 0;
}

template <typename Part>
void MultiPartStorage<Part>::setPosition(std::int64_t offset, SeekOrigin origin)
{
    // A target before the beginning wraps to one beyond any limit.
    auto target = static_cast<std::uint64_t>(offset);
    // Current counts a position of -1 as 0. From the end, the offset is subtracted: with a size of
    // 500, an offset of 20 leads to 480.
    if (origin == SeekOrigin::Current)
        target += static_cast<std::uint64_t>(std::max<std::int64_t>(getPosition(), 0));
    else if (origin == SeekOrigin::End)
        target = getSize() - target;
    else if (origin != SeekOrigin::Begin)
        return;

    // Zero is handled apart because seekThroughParts fails on an empty part, while the start of an
    // empty first part is a valid target.
    if (target > noLimit)
        setError();
    else if (target != 0)
        seekThroughParts(target);
    else if (selectOrFail(0))
        state = StorageState::Ok;
}

template <typename Part>
void MultiPartStorage<Part>::seekThroughParts(std::uint64_t target)
{
    std::uint64_t start = 0;
    for (std::int32_t index = 0; partAt(index) || selectOrFail(index); ++index) {
        currentIndex = index;
        currentStart = start;
        const std::uint64_t size = getPartSize(index);
        // When writing, selectOrFail can go past the last part. A new, empty part ends the walk
        // here, so seeking beyond the end fails.
        if (size == 0)
            return setError();
        // A target on a boundary belongs to the earlier part. With two parts of 100 bytes, 100 is
        // the end of part 0 and 150 is byte 50 of part 1; the end of the last part needs no
        // further one.
        if (target <= start + size) {
            partAt(index)->setPosition(static_cast<std::int64_t>(target - start), SeekOrigin::Begin);
            if (!partAt(index)->isUsable())
                setError();
            else if (!isUsable())
                state = StorageState::Ok;
            return;
        }
        start += size;
    }
}

template <typename Part>
std::uint64_t MultiPartStorage<Part>::getSize()
{
    const std::uint64_t size = getPartOffset(getPartCount());
    // Adding up the sizes has just flushed the open parts.
    unflushed = false;
    return size;
}

// The slot stays in the list, so the indices of later parts do not shift.
template <typename Part>
void MultiPartStorage<Part>::closePart(std::int32_t index)
{
    if (partAt(index))
        parts[static_cast<std::size_t>(index)].reset();
}

// Goes on after a part that fails to close, so the others are still released; the result tells
// whether all succeeded.
template <typename Part>
bool MultiPartStorage<Part>::close()
{
    bool complete = true;
    for (std::int32_t index = 0; index < getPartCount(); ++index) {
        if (partAt(index) && !partAt(index)->close())
            complete = false;
        closePart(index);
    }
    parts.clear();
    currentIndex = noPart;
    currentStart = 0;
    mode = StorageMode::None;
    state = StorageState::Closed;
    return complete;
}

template <typename Part>
std::uint64_t MultiPartStorage<Part>::getPartSize(std::int32_t index)
{
    Part* part = partAt(index);
    if (part && unflushed)
        part->flush();
    return part ? part->getSize() : 0;
}

template <typename Part>
std::uint64_t MultiPartStorage<Part>::getPartCapacity(std::int32_t index)
{
    if (!isWriting())
        return getPartSize(index);

    // A part that grew would shift all the bytes after it.
    const bool followed = index + 1 < getPartCount() && getPartSize(index + 1) != 0;
    return followed ? getPartSize(index) : maxPartSize;
}

template <typename Part>
std::uint64_t MultiPartStorage<Part>::getPartOffset(std::int32_t index)
{
    std::uint64_t offset = 0;
    for (std::int32_t before = 0; before < index; ++before)
        offset += getPartSize(before);
    return offset;
}

// The member templates are defined in this source file, so another part type needs its own line
// here.
template class MultiPartStorage<FileStorage>;

} // namespace KV::GP

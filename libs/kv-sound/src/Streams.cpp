/*
 * Guards reads from a GP::Stream against unusable storage and against counts larger than the data
 * left, and offers memory as a stream. A failed skip shows in its result, while the counted reads
 * throw std::length_error. The reads build on isUsable and bytesLeft, which treats an unusable
 * stream as empty.
 */
#include "Streams.h"

#include <stdexcept>

namespace KV::SOUND {

namespace {

[[noreturn]] void dataEndsEarly()
{
    throw std::length_error("the data is shorter than a count in it claims");
}

} // namespace

bool isUsable(const GP::Stream& stream)
{
    return stream.getStorage() != nullptr && stream.getStorage()->isUsable();
}

std::int64_t position(GP::Stream& stream)
{
    return isUsable(stream) ? stream.getStorage()->getPosition() : -1;
}

std::uint64_t bytesLeft(GP::Stream& stream)
{
    return isUsable(stream) ? stream.getStorage()->getRemaining() : 0;
}

bool skip(GP::Stream& stream, std::uint64_t count)
{
    if (!isUsable(stream) || count > bytesLeft(stream))
        return false;
    stream.getStorage()->setPosition(static_cast<std::int64_t>(count), GP::SeekOrigin::Current);
    return true;
}

std::uint32_t readCount(GP::Stream& stream, std::uint64_t leastSize)
{
    const std::uint32_t count = stream.readUInt32();
    // Dividing avoids the overflow that a product could have. With 10 bytes left and a leastSize
    // of 4, a count of 3 throws. leastSize must not be 0.
    if (!isUsable(stream) || count > bytesLeft(stream) / leastSize)
        dataEndsEarly();
    return count;
}

std::vector<std::uint8_t> readBytes(GP::Stream& stream, std::uint64_t count)
{
    // Tested before the allocation, so a false count cannot claim more memory than there is data
    // left.
    if (count > bytesLeft(stream))
        dataEndsEarly();
    std::vector<std::uint8_t> bytes(count);
    if (count > 0 && stream.getStorage()->read(bytes.data(), count) != count)
        dataEndsEarly();
    return bytes;
}

std::string readText(GP::Stream& stream)
{
    const std::int64_t start = position(stream);
    // This only checks the count, at two bytes a unit. readUTF16String needs to read it again,
    // hence the step back.
    if (readCount(stream, sizeof(char16_t)) == 0)
        return {};
    stream.getStorage()->setPosition(start, GP::SeekOrigin::Begin);
    return stream.readUTF16String();
}

void writeBytes(GP::Stream& stream, std::span<const std::uint8_t> bytes)
{
    if (!bytes.empty())
        stream.writeBytes(bytes.data(), bytes.size());
}

void writeCount(GP::Stream& stream, std::size_t count)
{
    stream.writeUInt32(static_cast<std::uint32_t>(count));
}

SpanReader::SpanReader(std::span<const std::uint8_t> bytes)
{
    getMemoryStorage().attach(GP::StorageMode::Read, bytes.data(), bytes.size());
}

BufferWriter::BufferWriter()
{
    constexpr std::uint64_t initialSize = 1024;
    constexpr float doubling = 1.0f;
    getMemoryStorage().open(GP::StorageMode::ReadWrite, initialSize, doubling);
}

// Covers the buffer up to the current position, not its whole size. A later write may move the
// buffer and leave the span dangling.
std::span<const std::uint8_t> BufferWriter::written()
{
    if (!isUsable(*this))
        return {};
    return {getMemoryStorage().getBuffer(), static_cast<std::size_t>(position(*this))};
}

} // namespace KV::SOUND

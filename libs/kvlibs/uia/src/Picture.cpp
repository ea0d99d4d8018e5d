#include <uia/Picture.h>

#include <gp/Stream.h>

#include <new>

namespace KV::UIA {
namespace {

constexpr std::uint32_t streamVersion = 1;

constexpr std::int32_t PictureProperties::*streamedFields[] = {
    &PictureProperties::frameLayout, &PictureProperties::frameCount, &PictureProperties::flags,
    &PictureProperties::propertyA,   &PictureProperties::propertyB,  &PictureProperties::propertyC,
    &PictureProperties::propertyD,
};

constexpr std::uint64_t streamedBytes = 4 + 1 + 4 * std::size(streamedFields);

} // namespace

bool Picture::readFromStream(GP::Stream& stream)
{
    GP::IStorage* storage = stream.getStorage();
    if (!storage || storage->getRemaining() < streamedBytes)
        return false;

    PictureProperties read;
    stream.readUInt32(); // Every version so far has these fields
    read.hasAlpha = stream.readUInt8() != 0;
    for (const auto field : streamedFields)
        read.*field = static_cast<std::int32_t>(stream.readUInt32());
    if (!storage->isUsable())
        return false;
    set<PictureProperties>(*this, read);
    return true;
}

bool Picture::writeToStream(GP::Stream& stream) const
{
    std::uint64_t written = stream.writeUInt32(streamVersion);
    written += stream.writeUInt8(hasAlpha ? 1 : 0);
    for (const auto field : streamedFields)
        written += stream.writeUInt32(static_cast<std::uint32_t>(this->*field));
    return written == streamedBytes;
}

bool Picture::allocate(std::uint32_t newWidth, std::uint32_t newHeight, bool shrink)
{
    constexpr std::uint32_t pixelBytes = sizeof(std::uint32_t);
    const std::uint64_t count = std::uint64_t{newWidth} * newHeight;
    if (count > (UINT32_MAX - headerSize) / pixelBytes)
        return false;

    const auto needed = static_cast<std::uint32_t>(headerSize + count * pixelBytes);
    if (needed > allocatedBytes || (shrink && needed != allocatedBytes)) {
        buffer.reset();
        size = {};
        buffer.reset(new (std::nothrow) std::uint32_t[needed / pixelBytes]);
        allocatedBytes = buffer ? needed : 0;
    }
    return hasBuffer();
}

bool Picture::resize(std::int32_t newWidth, std::int32_t newHeight, bool shrink)
{
    if (newWidth < 0 || newHeight < 0 ||
        !allocate(static_cast<std::uint32_t>(newWidth), static_cast<std::uint32_t>(newHeight), shrink))
        return false;
    size = {newWidth, newHeight};
    origin = {};
    clipActive = false;
    clipRect = GP::Rect::at({}, size);
    return true;
}

int Picture::frameWidth() const
{
    return frameLayout == Vertical || frameCount == 0 ? size.width : size.width / frameCount;
}

int Picture::frameHeight() const
{
    return frameLayout != Vertical || frameCount == 0 ? size.height : size.height / frameCount;
}

} // namespace KV::UIA

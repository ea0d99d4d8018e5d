#include "ContainerFormat.h"

#include <boost/endian/conversion.hpp>

#include <algorithm>
#include <string_view>

namespace KV::GP::container {

namespace {

constexpr std::size_t versionAt = 0;
constexpr std::size_t zeroAt = 4;
constexpr std::size_t magicAt = 8;
constexpr std::size_t countAt = 16;
constexpr std::size_t flagsAt = 20;
constexpr std::size_t dataSizeAt = 24;
constexpr std::size_t markerAt = 32;

constexpr std::uint64_t magic = 0xF0F0F0F0F0F0F0F0;
constexpr std::string_view marker = R"(/\ KV FC TOC  /\)";
constexpr std::uint32_t hasIdMapFlag = 1;

} // namespace

std::uint32_t Block::u32At(std::size_t offset) const
{
    return boost::endian::load_little_u32(&bytes[offset]);
}

std::uint64_t Block::u64At(std::size_t offset) const
{
    return boost::endian::load_little_u64(&bytes[offset]);
}

std::size_t readFirstHeader(IStorage& storage, Block& header)
{
    if (storage.read(header.bytes.data(), smallBlockSize) != smallBlockSize)
        return 0;
    const std::size_t blockSize = blockSizeOf(header.u32At(versionAt));
    const std::size_t rest = blockSize - smallBlockSize;
    return rest == 0 || storage.read(&header.bytes[smallBlockSize], rest) == rest ? blockSize : 0;
}

std::optional<FileContainerTocRecord> parseHeader(const Block& header)
{
    if (header.u32At(zeroAt) != 0 || header.u64At(magicAt) != magic ||
        !std::equal(marker.begin(), marker.end(), &header.bytes[markerAt]))
        return std::nullopt;
    FileContainerTocRecord toc;
    toc.count = header.u32At(countAt);
    toc.dataSize = header.u64At(dataSizeAt);
    toc.version = header.u32At(versionAt);
    if (header.u32At(flagsAt) & hasIdMapFlag)
        toc.idMap.emplace();
    return toc;
}

// Neither sum can wrap: the offset lies inside a file, and the count has 32 bits.

std::uint64_t entriesStartOf(const FileContainerTocRecord& toc, std::size_t blockSize)
{
    return toc.offset + blockSize + (toc.idMap ? toc.count * idMapEntrySize : 0);
}

std::uint64_t dataStartOf(const FileContainerTocRecord& toc, std::size_t blockSize)
{
    return entriesStartOf(toc, blockSize) + (std::uint64_t{toc.count} + 1) * blockSize;
}

std::u16string textIn(std::span<const std::uint8_t> field)
{
    std::u16string text;
    for (std::size_t offset = 0; offset + 1 < field.size(); offset += sizeof(char16_t)) {
        const char16_t unit = boost::endian::load_little_u16(&field[offset]);
        if (unit == 0)
            break;
        text += unit;
    }
    return text;
}

bool seekTo(IStorage& storage, std::uint64_t offset)
{
    storage.setPosition(static_cast<std::int64_t>(offset), SeekOrigin::Begin);
    return storage.isUsable();
}

std::uint64_t positionOf(IStorage& storage)
{
    return static_cast<std::uint64_t>(std::max<std::int64_t>(storage.getPosition(), 0));
}

void returnTo(IStorage& storage, std::uint64_t position)
{
    const bool failed = !storage.isUsable();
    seekTo(storage, position);
    if (failed)
        storage.setError();
}

} // namespace KV::GP::container

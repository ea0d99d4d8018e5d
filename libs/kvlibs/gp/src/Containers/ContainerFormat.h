#pragma once

// How a container file is laid out, and the moves that all its readers make. All integers are little-endian.
//
//     metadata blocks, each with its payload
//     for each table of contents: header block, id map if any, count + 1 entry blocks, data

#include <gp/FileContainerParser.h>

#include <array>
#include <span>

namespace KV::GP::container {

constexpr std::size_t smallBlockSize = 160;
constexpr std::size_t largeBlockSize = 640;
constexpr std::size_t idMapEntrySize = sizeof(std::uint64_t);

constexpr std::size_t blockSizeOf(std::uint32_t version)
{
    return version == 1 ? largeBlockSize : smallBlockSize;
}

/// A table's header or one of its entries.
struct Block {
    std::uint32_t u32At(std::size_t offset) const;
    std::uint64_t u64At(std::size_t offset) const;

    std::array<std::uint8_t, largeBlockSize> bytes{};
};

/// Reads the first header of a chain, whose version sets the block size. Answers that size, or 0 if the data ends.
std::size_t readFirstHeader(IStorage& storage, Block& header);

/// Nothing unless the block is a header. An id map comes back empty.
std::optional<FileContainerTocRecord> parseHeader(const Block& header);

std::uint64_t entriesStartOf(const FileContainerTocRecord& toc, std::size_t blockSize);
std::uint64_t dataStartOf(const FileContainerTocRecord& toc, std::size_t blockSize);

/// Whether `length` bytes from `offset` end at or before `end`, without a sum that could wrap.
constexpr bool fits(std::uint64_t offset, std::uint64_t length, std::uint64_t end)
{
    return offset <= end && length <= end - offset;
}

/// The units before the first zero, or all of them.
std::u16string textIn(std::span<const std::uint8_t> field);

bool seekTo(IStorage& storage, std::uint64_t offset);

/// No position counts as 0.
std::uint64_t positionOf(IStorage& storage);

/// Seeks back without hiding an earlier failure.
void returnTo(IStorage& storage, std::uint64_t position);

} // namespace KV::GP::container

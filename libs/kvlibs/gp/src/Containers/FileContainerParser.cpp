#include <gp/FileContainerParser.h>

#include "ContainerFormat.h"

#include <gp/FileContainerMetadata.h>
#include <gp/Log.h>

namespace KV::GP {

using namespace container;

namespace {

/// One walk along the chain of tables in a byte range.
class TocScan {
public:
    TocScan(IStorage& source, std::uint64_t offset, std::uint64_t length)
        : storage(source), rangeOffset(offset), rangeLength(length), fileSize(source.getSize())
    {
    }

    bool run(std::vector<FileContainerTocRecord>& tocs)
    {
        if (!seekTo(storage, rangeOffset))
            return fail("stream error");
        if (!skipMetadata())
            return false;

        Block header;
        blockSize = readFirstHeader(storage, header);
        for (bool another = blockSize != 0; another;) {
            if (!takeTable(header, tocs))
                return false;
            another = storage.read(header.bytes.data(), blockSize) == blockSize;
            if (!storage.isUsable())
                return fail("stream read data error");
            if (hasLeftRange())
                return fail("stream read outside range error");
        }
        return true;
    }

private:
    bool fail(const char* reason)
    {
        KV_LOG(Log::foundationChannel, Log::Level::Debug,
               "Error: getAvailableTocsFromRange failed ({2}), range offset = {0}, length = {1}", rangeOffset,
               rangeLength, reason);
        storage.setError();
        return false;
    }

    bool hasLeftRange() { return positionOf(storage) - rangeOffset >= rangeLength; }

    /// Never asks for a position beyond the file, where a storage that is being written would add a part.
    bool seekPast(std::uint64_t offset, std::uint64_t length)
    {
        return fits(offset, length, fileSize) && seekTo(storage, offset + length);
    }

    bool skipMetadata()
    {
        std::uint64_t blockStart = rangeOffset;
        FileContainerMetadata block;
        std::uint64_t delivered = storage.read(block.bytes.data(), block.size);
        if (delivered == 0)
            return fail("stream read error");

        while (delivered == block.size && block.hasMarker()) {
            if (!seekPast(blockStart + block.size, block.getPayloadSize()))
                return fail("stream seek error");
            if (hasLeftRange()) {
                storage.setError();
                return false;
            }
            blockStart = positionOf(storage);
            delivered = storage.read(block.bytes.data(), block.size);
        }
        if (delivered == block.size)
            seekTo(storage, blockStart);
        return storage.isUsable() || fail("stream seek error");
    }

    bool readIdMap(FileContainerTocRecord& toc)
    {
        const std::uint64_t bytes = toc.count * idMapEntrySize;
        if (!fits(toc.offset + blockSize, bytes, fileSize))
            return false;
        toc.idMap->resize(toc.count);
        return storage.read(toc.idMap->data(), bytes) == bytes;
    }

    /// Records the table whose header was just read, and moves to its end.
    bool takeTable(const Block& header, std::vector<FileContainerTocRecord>& tocs)
    {
        std::optional<FileContainerTocRecord> toc = parseHeader(header);
        if (!toc)
            return fail("stream read marker error");
        toc->offset = positionOf(storage) - blockSize;
        if (toc->idMap && !readIdMap(*toc))
            return fail("stream read mapping error");
        const FileContainerTocRecord& table = tocs.emplace_back(std::move(*toc));
        return seekPast(dataStartOf(table, blockSize), table.dataSize) || fail("stream seek data error");
    }

    IStorage& storage;
    std::uint64_t rangeOffset;
    std::uint64_t rangeLength;
    std::uint64_t fileSize;
    std::size_t blockSize = 0;
};

} // namespace

FileContainerParser::FileContainerParser(IStorage& container, FileContainerParser* parentLevel,
                                         FileContainerItemInfo levelItem)
    : item(std::move(levelItem)), storage(container), parent(parentLevel)
{
}

bool FileContainerParser::getAvailableTocsFromRange(IStorage& container, std::vector<FileContainerTocRecord>& found,
                                                    std::uint64_t offset, std::uint64_t length)
{
    if (!container.isOpen())
        return false;
    const std::uint64_t position = positionOf(container);
    const bool complete = TocScan(container, offset, length).run(found);
    returnTo(container, position);
    return complete;
}

bool FileContainerParser::scanTocs()
{
    return getAvailableTocsFromRange(storage, tocs, item.location.offset, item.location.length);
}

bool FileContainerParser::findById(std::uint32_t, std::uint32_t, FileContainerItemInfo&)
{
    return false;
}

bool FileContainerParser::findByName(const std::string&, std::uint32_t, FileContainerItemInfo&)
{
    return false;
}

bool FileContainerParser::openById(std::uint32_t, std::uint32_t, FileContainerLocation&)
{
    return false;
}

bool FileContainerParser::openByName(const std::string&, std::uint32_t, FileContainerLocation&)
{
    return false;
}

bool FileContainerParser::getPath(std::string& path) const
{
    const std::size_t sizeBefore = path.size();
    path += '<' + item.name;
    for (const FileContainerParser* ancestor = parent; ancestor; ancestor = ancestor->parent)
        path.insert(0, '<' + ancestor->item.name);
    return path.size() > sizeBefore + 1;
}

bool FileContainerParser::getParentPath(std::string& path) const
{
    return parent && parent->getPath(path);
}

FileContainerParser& FileContainerParser::descendInto(FileContainerItemInfo childItem)
{
    childItem.location.partIndex = 0;
    child = std::make_unique<FileContainerParser>(storage, this, std::move(childItem));
    return *child;
}

} // namespace KV::GP

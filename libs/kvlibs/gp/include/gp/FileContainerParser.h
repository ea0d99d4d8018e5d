#pragma once

#include <gp/IStorage.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KV::GP {

/// A table of contents in a container file.
struct FileContainerTocRecord {
    std::uint64_t offset = 0;
    std::uint32_t count = 0;
    std::uint64_t dataSize = 0;

    /// Sorted; an item's id in the high half, the index of its entry in the low half.
    std::optional<std::vector<std::uint64_t>> idMap;
    std::uint32_t version = 0;
};

/// Where an item's bytes lie.
struct FileContainerLocation {
    std::int32_t partIndex = 0;
    std::uint64_t bytesInPart = 0;
    std::uint64_t offsetInPart = 0;

    /// Filled only for an item that is larger than its part.
    std::int32_t locatedPartIndex = 0;
    std::uint64_t locatedOffsetInPart = 0;

    std::uint64_t offset = 0;
    std::uint64_t length = 0;
};

struct FileContainerItemInfo {
    static constexpr const char* noName = R"(/\/\)";

    std::string name = noName;
    std::uint32_t id = 0;
    std::uint32_t revision = 0;
    std::uint64_t firstAttribute = 0;
    std::uint64_t secondAttribute = 0;
    FileContainerLocation location;
    std::uint64_t tocOffset = 0;
};

/// One level in the chain that leads from a container file to the item that a sub-path addresses. Only the container's
/// own level, the FileContainerStorage, can look items up. One thread at a time.
class FileContainerParser {
public:
    /// Asks a look-up for the highest revision.
    static constexpr std::uint32_t anyRevision = 0xFFFFFFFF;

    FileContainerParser(IStorage& container, FileContainerParser* parentLevel, FileContainerItemInfo levelItem);
    virtual ~FileContainerParser() = default;

    /// Appends the tables of contents in a byte range and leaves the position as it was. A damaged chain sets the
    /// storage's error state and answers false; the tables before the damage stay in the list.
    static bool getAvailableTocsFromRange(IStorage& container, std::vector<FileContainerTocRecord>& found,
                                          std::uint64_t offset, std::uint64_t length);

    /// Scans this level's item.
    virtual bool scanTocs();

    virtual bool findById(std::uint32_t id, std::uint32_t revision, FileContainerItemInfo& info);
    virtual bool findByName(const std::string& name, std::uint32_t revision, FileContainerItemInfo& info);
    virtual bool openById(std::uint32_t id, std::uint32_t revision, FileContainerLocation& location);
    virtual bool openByName(const std::string& name, std::uint32_t revision, FileContainerLocation& location);

    /// Puts "<" and the name of each level around `path`: the ancestors' before it, this level's after it.
    bool getPath(std::string& path) const;
    bool getParentPath(std::string& path) const;

    const FileContainerItemInfo& getItemInfo() const noexcept { return item; }
    FileContainerParser* getChild() const noexcept { return child.get(); }

    /// Replaces the child level by one that stands for an item of this level.
    FileContainerParser& descendInto(FileContainerItemInfo childItem);

protected:
    std::vector<FileContainerTocRecord> tocs;
    FileContainerItemInfo item;
    std::unique_ptr<FileContainerParser> child;

private:
    IStorage& storage;
    FileContainerParser* parent;
};

} // namespace KV::GP

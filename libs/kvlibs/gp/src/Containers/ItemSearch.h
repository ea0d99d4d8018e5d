#pragma once

#include "ContainerFormat.h"

#include <functional>

namespace KV::GP::container {

/// One search through the tables of a container for the wanted revision of an item, or else its highest. A damaged
/// entry ends it with nothing found and the storage in its error state. The storage's thread only.
class ItemSearch {
public:
    /// There must be at least one table.
    ItemSearch(IStorage& source, const std::vector<FileContainerTocRecord>& tables, std::uint32_t wantedRevision);

    std::optional<FileContainerItemInfo> byId(std::uint32_t id);
    std::optional<FileContainerItemInfo> byName(const std::string& name);

private:
    using Test = std::function<bool(const Block& entry)>;

    std::optional<FileContainerItemInfo> searchEach(const std::function<void(const FileContainerTocRecord&)>& search);
    void searchIdMap(const FileContainerTocRecord& toc, std::uint32_t id);
    void searchEntries(const FileContainerTocRecord& toc, std::uint64_t first, std::uint64_t end, const Test& matches);
    void consider(const FileContainerTocRecord& toc, const Block& entry, const Block& next);
    std::string nameOf(const Block& entry);
    bool readEntry(Block& entry);
    bool isOver() const noexcept;

    IStorage& storage;
    const std::vector<FileContainerTocRecord>& tocs;
    std::uint32_t revision;
    std::size_t blockSize;
    std::uint64_t fileSize;
    std::optional<FileContainerItemInfo> best;
    bool damaged = false;
};

} // namespace KV::GP::container

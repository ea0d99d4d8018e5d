/*
 * Finds an item by id or name by reading table entries block by block from the storage. Both
 * lookups hand a per-table search to searchEach, which walks the tables until isOver says stop;
 * each matching entry then goes through consider, which keeps the best one so far. The damaged
 * flag is shared by all steps: once set, nothing more is read and the result is dropped. One
 * object serves one lookup, since best and damaged are not reset between calls.
 */
#include "ItemSearch.h"

#include <gp/TextConversion.h>

#include <algorithm>

namespace KV::GP::container {

namespace {

constexpr std::size_t itemOffsetAt = 0;
constexpr std::size_t idAt = 8;
constexpr std::size_t revisionAt = 12;
constexpr std::size_t firstAttributeAt = 16;
constexpr std::size_t secondAttributeAt = 24;
// The name takes the rest of the block, so its room depends on the block size.
constexpr std::size_t nameAt = 32;

constexpr std::uint32_t anyRevision = FileContainerParser::anyRevision;

} // namespace

// The block size of the first table is used for all of them. The table list is kept by reference
// and must outlive the search.
ItemSearch::ItemSearch(IStorage& source, const std::vector<FileContainerTocRecord>& tables,
                       std::uint32_t wantedRevision)
    : storage(source),
      tocs(tables),
      revision(wantedRevision),
      blockSize(blockSizeOf(tables.front().version)),
      fileSize(source.getSize())
{
}

std::optional<FileContainerItemInfo> ItemSearch::byId(std::uint32_t id)
{
    return searchEach([&](const FileContainerTocRecord& toc) {
        if (toc.idMap)
            searchIdMap(toc, id);
        else
            searchEntries(toc, 0, toc.count, [id](const Block& entry) { return entry.u32At(idAt) == id; });
    });
}

std::optional<FileContainerItemInfo> ItemSearch::byName(const std::string& name)
{
    return searchEach([&](const FileContainerTocRecord& toc) {
        searchEntries(toc, 0, toc.count, [&](const Block& entry) { return nameOf(entry) == name; });
    });
}

// A search for one revision ends at its first match. With anyRevision, later tables are read too,
// as they may hold a higher one.
bool ItemSearch::isOver() const noexcept
{
    return damaged || (best && revision != anyRevision);
}

std::optional<FileContainerItemInfo>
ItemSearch::searchEach(const std::function<void(const FileContainerTocRecord&)>& search)
{
    for (auto toc = tocs.begin(); toc != tocs.end() && !isOver(); ++toc)
        search(*toc);
    if (!damaged)
        return best;
    storage.setError();
    return std::nullopt;
}

void ItemSearch::searchIdMap(const FileContainerTocRecord& toc, std::uint32_t id)
{
    // Map values hold the id in the upper 32 bits and the entry index in the lower, sorted
    // ascending. For id 5, the search for 0x500000000 lands on 0x500000002, which means entry 2.
    const auto listed = std::lower_bound(toc.idMap->begin(), toc.idMap->end(), std::uint64_t{id} << 32);
    if (listed == toc.idMap->end() || *listed >> 32 != id)
        return;
    const std::uint64_t index = static_cast<std::uint32_t>(*listed);
    if (index < toc.count)
        searchEntries(toc, index, index + 1, [](const Block&) { return true; });
    else
        damaged = true;
}

bool ItemSearch::readEntry(Block& entry)
{
    damaged = damaged || storage.read(entry.bytes.data(), blockSize) != blockSize;
    return !damaged;
}

void ItemSearch::searchEntries(const FileContainerTocRecord& toc, std::uint64_t first, std::uint64_t end,
                               const Test& matches)
{
    // One block beyond the range is read as well, because the last item's end comes from the entry
    // after it.
    const std::uint64_t start = entriesStartOf(toc, blockSize) + first * blockSize;
    damaged = start > fileSize || !seekTo(storage, start);

    // An item ends where the next entry's begins.
    Block entry;
    Block next;
    readEntry(next);
    for (std::uint64_t index = first; index < end && !isOver(); ++index) {
        entry = next;
        if (readEntry(next) && (revision == anyRevision || revision == entry.u32At(revisionAt)) && matches(entry))
            consider(toc, entry, next);
    }
}

void ItemSearch::consider(const FileContainerTocRecord& toc, const Block& entry, const Block& next)
{
    // On equal revisions the item found first stays.
    if (best && entry.u32At(revisionAt) <= best->revision)
        return;
    const std::uint64_t dataStart = dataStartOf(toc, blockSize);
    const std::uint64_t start = entry.u64At(itemOffsetAt);
    // An offset of 0 in the next entry means there is no next item, so this one runs to the end of
    // the data.
    const std::uint64_t end = next.u64At(itemOffsetAt) != 0 ? next.u64At(itemOffsetAt) : toc.dataSize;
    // Also keeps the length below from wrapping. With data at 4096, start 100 and end 250, the
    // item lies at 4196 and is 150 bytes long.
    if (start > end || end > toc.dataSize || !fits(dataStart, end, fileSize)) {
        damaged = true;
        return;
    }
    best = {.name = nameOf(entry),
            .id = entry.u32At(idAt),
            .revision = entry.u32At(revisionAt),
            .firstAttribute = entry.u64At(firstAttributeAt),
            .secondAttribute = entry.u64At(secondAttributeAt),
            .location = {.offset = dataStart + start, .length = end - start},
            .tocOffset = toc.offset};
}

std::string ItemSearch::nameOf(const Block& entry)
{
    const std::span field(&entry.bytes[nameAt], blockSize - nameAt);
    const std::u16string name = textIn(field);
    // A name that fills the field leaves no room for a terminator. byName calls this for the
    // entries it tests, so such a name ends the search even where it does not match.
    const bool unterminated = name.size() * sizeof(char16_t) == field.size();
    damaged = damaged || unterminated;
    return wstringToUTF8(name);
}

} // namespace KV::GP::container

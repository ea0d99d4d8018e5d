/*
 * Builds container files in memory as byte strings: a metadata block with its payload, or a table
 * of contents with the data of its items. Both begin with a zero-filled block of fixed size and
 * write numbers at fixed offsets, so what is not set stays zero.
 */
#pragma once

// Makes the bytes of container files, whose tables of contents the product only reads. Any thread.

#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace support {

struct ContainerItem {
    std::u16string name;
    std::uint32_t id;
    std::uint32_t revision;
    std::string data;
};

// The type of the value decides how many bytes are written, in the machine's own order. All of
// them must fit, as at() checks only the first.
template <typename Number>
void storeAt(std::string& bytes, std::size_t offset, Number value)
{
    std::memcpy(&bytes.at(offset), &value, sizeof value);
}

/// Type 1 is a description, type 2 the part information.
inline std::string containerMetadata(std::uint32_t type, std::uint32_t partCount = 0, const std::string& payload = {})
{
    std::string block = R"(/\ KV FC MTD  /\)";
    block.resize(256);
    storeAt(block, 132, type);
    storeAt(block, 144, partCount);
    storeAt(block, 148, static_cast<std::uint32_t>(payload.size()));
    return block + payload;
}

/// A table with its data. Version 1 has blocks of 640 bytes, any other of 160.
inline std::string containerTable(const std::vector<ContainerItem>& items, std::uint32_t version = 2,
                                  bool withIdMap = false)
{
    const std::string blank(version == 1 ? 640 : 160, '\0');
    std::map<std::uint32_t, std::uint64_t> indexById;
    std::string entries;
    std::string data;
    for (const ContainerItem& item : items) {
        // The number of entries so far: with blocks of 160 bytes, 320 bytes make the next index 2.
        // A repeated id keeps its last index.
        indexById[item.id] = entries.size() / blank.size();
        std::string entry = blank;
        // Counted from the start of the data, and so taken before this item's data is appended.
        storeAt(entry, 0, std::uint64_t{data.size()});
        storeAt(entry, 8, item.id);
        storeAt(entry, 12, item.revision);
        // Two bytes for each UTF-16 unit. Blocks of 160 bytes have room for 64 units after offset
        // 32.
        std::memcpy(&entry[32], item.name.data(), item.name.size() * 2);
        entries += entry;
        data += item.data;
    }

    std::string table = blank;
    storeAt(table, 0, version);
    storeAt(table, 8, std::uint64_t{0xF0F0F0F0F0F0F0F0});
    storeAt(table, 16, static_cast<std::uint32_t>(items.size()));
    storeAt(table, 20, std::uint32_t{withIdMap});
    storeAt(table, 24, std::uint64_t{data.size()});
    table.replace(32, 16, R"(/\ KV FC TOC  /\)");
    if (withIdMap) {
        for (const auto& [id, index] : indexById) {
            table.resize(table.size() + 8);
            // The id fills the upper half and the index the lower: id 5 at index 2 gives
            // 0x0000000500000002. The map yields the ids in ascending order.
            storeAt(table, table.size() - 8, std::uint64_t{id} << 32 | index);
        }
    }
    return table + entries + blank + data;
}

} // namespace support

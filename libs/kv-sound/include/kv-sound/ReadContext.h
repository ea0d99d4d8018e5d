#pragma once

#include <kv-sound/ItemHeader.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>

namespace KV::SOUND {

class Item;

/// Where the frames of an item lie that a read skipped.
struct SkippedBody {
    std::int64_t bodyPosition = 0;
    std::int64_t bodySkip = 0; ///< The size of the outermost frame, less its header.
    ItemHeader header;
    std::uint32_t depth = 0;
};

using SkippedBodies = std::map<const Item*, SkippedBody>;

/// The options and the progress of one read. The default reads everything. One thread at a time.
struct ReadContext {
    enum class FilterMode : std::int32_t { readAll = 0, skipListed = 1, readOnlyListed = 2 };

    static constexpr std::uint32_t noDepthLimit = 0xFFFFFFFF;

    FilterMode filterMode = FilterMode::readAll;
    std::set<std::pair<std::uint32_t, std::uint32_t>> filterTypes; ///< Pairs of type id and domain id.
    std::uint32_t depthLimit = noDepthLimit; ///< Child lists are read only while `depth` is below it.
    std::uint32_t depth = 0;                 ///< Of the item being read; the root is at 1.
    const ItemHeader* currentHeader = nullptr;

    /// May be null. Keep it for Repository::loadItem; an item that dies takes its record out.
    std::shared_ptr<SkippedBodies> skippedBodies = std::make_shared<SkippedBodies>();

    /// How many more bytes the data may expand to in memory. Set by the reader, for as long as it reads.
    std::optional<std::uint64_t> expansionBudget;

    /// Whether the filter wants the item's frames read.
    bool accepts(const Item& item) const;

    /// Takes bytes out of the budget; false if it does not cover them.
    bool spend(std::uint64_t bytes) noexcept;
};

} // namespace KV::SOUND

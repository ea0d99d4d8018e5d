/*
 * Answers two questions during a read: does the filter let an item's body be read, and does the
 * expansion budget still cover a number of bytes.
 */
#include <kv-sound/ReadContext.h>

#include <kv-sound/Item.h>

#include <algorithm>

namespace KV::SOUND {

bool ReadContext::accepts(const Item& item) const
{
    if (filterMode != FilterMode::skipListed && filterMode != FilterMode::readOnlyListed)
        return true;
    const bool listed =
        std::ranges::any_of(filterTypes, [&](const auto& ids) { return item.isKindOf(ids.first, ids.second); });
    // An unlisted item passes under skipListed, a listed one under readOnlyListed.
    return listed == (filterMode == FilterMode::readOnlyListed);
}

bool ReadContext::spend(std::uint64_t bytes) noexcept
{
    if (!expansionBudget)
        return true;
    // A refused request leaves the budget as it was.
    if (bytes > *expansionBudget)
        return false;
    *expansionBudget -= bytes;
    return true;
}

} // namespace KV::SOUND

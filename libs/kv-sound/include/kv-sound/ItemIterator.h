#pragma once

#include <kv-sound/ItemHandle.h>

#include <cstdint>
#include <deque>

namespace KV::SOUND {

/// Visits the items below a root that `Handle` can hold, breadth-first and in list order; never the root itself. The
/// tree must not change meanwhile. For the thread that uses the tree.
///
///     for (ItemIterator<HPreset> it(repository.getRoot()); it.current().isValid(); it.next())
template <class Handle>
class ItemIterator : public ItemAccessor {
public:
    static constexpr std::uint32_t unlimitedDepth = 0xFFFFFFFF;

    /// The root's children are at depth 1.
    explicit ItemIterator(const HItem& root, std::uint32_t maxDepth = unlimitedDepth) : maxDepth(maxDepth)
    {
        if (root.isValid())
            queueChildren({root.get(), 0});
        next();
    }

    /// Empty when the walk is over.
    const Handle& current() const noexcept { return handle; }

    void next()
    {
        handle = Handle();
        while (!handle.isValid() && !pending.empty()) {
            const Entry entry = pending.front();
            pending.pop_front();
            queueChildren(entry);
            handle = Handle(HItem(entry.item));
        }
    }

private:
    struct Entry {
        Item* item;
        std::uint32_t depth;
    };

    void queueChildren(Entry parent)
    {
        if (parent.depth >= maxDepth)
            return;
        for (const Container::Entry& entry : parent.item->children())
            pending.push_back({entry.child.get(), parent.depth + 1});
    }

    std::uint32_t maxDepth;
    std::deque<Entry> pending;
    Handle handle;
};

} // namespace KV::SOUND

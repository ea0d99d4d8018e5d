#pragma once

#include <kv-sound/Status.h>

#include <gp/Stream.h>

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <optional>

namespace KV::SOUND {

class Item;
struct ReadContext;
struct WriteContext;

/// The children of an item, under unique keys and in the order they were inserted. One thread at a time.
class Container {
public:
    struct Entry {
        std::uint32_t key;
        std::unique_ptr<Item> child;
    };

    Container();
    ~Container();
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    /// Appends the child. If it is null or the key is taken, answers false and the caller keeps it.
    bool insert(std::uint32_t key, std::unique_ptr<Item>&& child);

    /// Hands over the child under that key, or null.
    std::unique_ptr<Item> remove(std::uint32_t key);

    void clear();

    Item* find(std::uint32_t key) const;
    std::optional<std::uint32_t> keyOf(const Item& child) const;

    std::size_t count() const noexcept { return entries.size(); }
    auto begin() const noexcept { return entries.begin(); }
    auto end() const noexcept { return entries.end(); }

    Status write(GP::Stream& stream, WriteContext& context);

    /// Replaces the children with those of a stored child list. Of two with the same key, the first stays.
    Status read(GP::Stream& stream, ReadContext& context);

private:
    std::list<Entry> entries;
    std::map<std::uint32_t, std::list<Entry>::iterator> byKey; // Keeps reading a long list from being quadratic.
};

} // namespace KV::SOUND

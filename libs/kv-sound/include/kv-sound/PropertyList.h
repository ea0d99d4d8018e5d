#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace KV::SOUND {

/// An item's fields as named texts, in the order they were added. Keys may repeat. One thread at a time.
class PropertyList {
public:
    using Pair = std::pair<std::string, std::string>;

    void add(std::string_view key, const char* value);
    void add(std::string_view key, const std::string& value);
    void add(std::string_view key, std::uint32_t value);
    void add(std::string_view key, std::int32_t value);
    void add(std::string_view key, std::uint64_t value);
    void add(std::string_view key, float value);
    void add(std::string_view key, bool value);

    const std::vector<Pair>& pairs() const noexcept { return entries; }

private:
    std::vector<Pair> entries;
};

/// Copies the text of the first pair with that key; false, with `out` untouched, if there is none.
bool findTextProperty(const PropertyList& list, std::string_view key, std::string& out);

/// True if the key is there, even if its text is no number; `out` changes only if it is one.
bool findUIntProperty(const PropertyList& list, std::string_view key, std::uint32_t& out);

} // namespace KV::SOUND

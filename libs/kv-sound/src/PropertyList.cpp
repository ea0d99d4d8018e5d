/*
 * Collects pairs of key and text in the order they were added. The typed overloads of add turn
 * their value into text and pass it on to a text overload. Lookup takes the first pair with the
 * key, so a later one with the same key stays hidden.
 */
#include <kv-sound/PropertyList.h>

#include <gp/TextUtilities.h>

#include <fmt/core.h>

#include <algorithm>

namespace KV::SOUND {

// Without this overload a string literal would convert to bool and be stored as "true".
void PropertyList::add(std::string_view key, const char* value)
{
    entries.emplace_back(key, value);
}

void PropertyList::add(std::string_view key, const std::string& value)
{
    entries.emplace_back(key, value);
}

void PropertyList::add(std::string_view key, std::uint32_t value)
{
    add(key, std::to_string(value));
}

void PropertyList::add(std::string_view key, std::int32_t value)
{
    add(key, std::to_string(value));
}

void PropertyList::add(std::string_view key, std::uint64_t value)
{
    add(key, std::to_string(value));
}

void PropertyList::add(std::string_view key, float value)
{
    // Gives the shortest text that reads back as the same float, such as 0.1, where std::to_string
    // would give 0.100000.
    add(key, fmt::format("{}", value));
}

void PropertyList::add(std::string_view key, bool value)
{
    add(key, value ? "true" : "false");
}

bool findTextProperty(const PropertyList& list, std::string_view key, std::string& out)
{
    const auto found = std::ranges::find(list.pairs(), key, &PropertyList::Pair::first);
    if (found == list.pairs().end())
        return false;
    out = found->second;
    return true;
}

bool findUIntProperty(const PropertyList& list, std::string_view key, std::uint32_t& out)
{
    std::string text;
    if (!findTextProperty(list, key, text))
        return false;
    GP::parseUInt(text, out);
    return true;
}

} // namespace KV::SOUND

#include <gp/StateValue.h>

#include <algorithm>
#include <cmath>

namespace KV::FXF {

namespace {

// Each pair of elements is compared once: asking "less" both ways would double the work at every level of nesting.

template <typename T>
std::weak_ordering order(const T& a, const T& b)
{
    return a <=> b;
}

std::weak_ordering order(StateNil, StateNil)
{
    return std::weak_ordering::equivalent;
}

std::weak_ordering order(double a, double b)
{
    // A map needs a place for every key, so what is not a number goes after the numbers.
    const std::partial_ordering byValue = a <=> b;
    if (byValue == std::partial_ordering::unordered)
        return std::isnan(a) <=> std::isnan(b);
    return std::is_gt(byValue) <=> std::is_lt(byValue);
}

std::weak_ordering order(const StateMap& a, const StateMap& b)
{
    const auto orderEntries = [](const auto& left, const auto& right) {
        const std::weak_ordering byKey = left.first <=> right.first;
        return std::is_eq(byKey) ? left.second <=> right.second : byKey;
    };
    return std::lexicographical_compare_three_way(a.begin(), a.end(), b.begin(), b.end(), orderEntries);
}

template <typename T>
bool getAs(const StateValue* value, T& out)
{
    const T* held = value ? value->getIf<T>() : nullptr;
    if (held)
        out = *held;
    return held != nullptr;
}

StateArray toArray(const std::vector<std::string>& list)
{
    return {list.begin(), list.end()};
}

} // namespace

StateValue::StateValue() noexcept = default;
StateValue::StateValue(const StateValue& other) = default;
StateValue::StateValue(StateValue&& other) noexcept = default;
StateValue::~StateValue() = default;

StateValue::StateValue(std::string value) noexcept : content(std::move(value)) {}
StateValue::StateValue(std::string_view value) : content(std::string(value)) {}
StateValue::StateValue(const char* value) : content(std::string(value)) {}
StateValue::StateValue(StateNil) noexcept : content(StateNil{}) {}
StateValue::StateValue(StateArray value) noexcept : content(std::move(value)) {}
StateValue::StateValue(StateMap value) noexcept : content(std::move(value)) {}

// By value, so that a tree can be assigned one of its own branches.
StateValue& StateValue::operator=(StateValue other) noexcept
{
    content = std::move(other.content);
    return *this;
}

std::weak_ordering StateValue::operator<=>(const StateValue& other) const
{
    if (kind() != other.kind())
        return kind() <=> other.kind();
    return std::visit([&other]<typename T>(const T& held) { return order(held, *other.getIf<T>()); }, content);
}

StateValue& StateMap::operator[](const StateValue& key)
{
    return try_emplace(key, StateNil{}).first->second;
}

const StateValue* StateMap::lookUp(const std::string& key) const
{
    const auto entry = find(key);
    return entry != end() ? &entry->second : nullptr;
}

bool StateMap::get(const std::string& key, StateValue& out) const
{
    const StateValue* value = lookUp(key);
    if (value)
        out = *value;
    return value != nullptr;
}

bool StateMap::getString(const std::string& key, std::string& out) const
{
    return getAs(lookUp(key), out);
}

bool StateMap::getInt(const std::string& key, std::int64_t& out) const
{
    return getAs(lookUp(key), out);
}

bool StateMap::getBool(const std::string& key, bool& out) const
{
    return getAs(lookUp(key), out);
}

void StateMap::set(const std::string& key, StateValue value)
{
    insert_or_assign(key, std::move(value));
}

void StateMap::setStringList(const std::string& key, const std::vector<std::string>& list)
{
    set(key, toArray(list));
}

void StateMap::setStringListList(const std::string& key, const std::vector<std::vector<std::string>>& lists)
{
    StateArray rows;
    rows.reserve(lists.size());
    for (const auto& list : lists)
        rows.emplace_back(toArray(list));
    set(key, std::move(rows));
}

} // namespace KV::FXF

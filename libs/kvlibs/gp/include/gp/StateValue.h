#pragma once

#include <compare>
#include <concepts>
#include <cstdint>
#include <iosfwd>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace KV::FXF {

class StateValue;

struct StateNil {};

using StateArray = std::vector<StateValue>;

/// The map of a StateValue tree, in the order of its keys. The getters answer false, and leave `out` alone, when the
/// key is absent or holds another kind.
class StateMap : public std::map<StateValue, StateValue> {
public:
    using map::map;

    /// Inserts nil when the key is absent.
    StateValue& operator[](const StateValue& key);

    /// Null when the key is absent.
    const StateValue* lookUp(const std::string& key) const;

    bool get(const std::string& key, StateValue& out) const;
    bool getString(const std::string& key, std::string& out) const;
    bool getInt(const std::string& key, std::int64_t& out) const;
    bool getBool(const std::string& key, bool& out) const;

    void set(const std::string& key, StateValue value);
    void setStringList(const std::string& key, const std::vector<std::string>& list);
    void setStringListList(const std::string& key, const std::vector<std::vector<std::string>>& lists);
};

/// A self-describing tree of values, copied deeply, with a MessagePack form. A default value is `false`, not nil. Any
/// thread, one at a time.
class StateValue {
public:
    /// Values order by kind first.
    enum class Kind { Bool, Integer, Double, String, Nil, Array, Map };

    StateValue() noexcept;
    StateValue(const StateValue& other);
    StateValue(StateValue&& other) noexcept;
    StateValue& operator=(StateValue other) noexcept;
    ~StateValue();

    template <std::same_as<bool> Bool>
    StateValue(Bool value) noexcept : content(std::in_place_type<bool>, value)
    {
    }
    template <std::integral Integer>
    requires(!std::same_as<Integer, bool>) StateValue(Integer value)
    noexcept : content(std::in_place_type<std::int64_t>, static_cast<std::int64_t>(value)) {}
    template <std::floating_point Real>
    StateValue(Real value) noexcept : content(std::in_place_type<double>, static_cast<double>(value))
    {
    }
    StateValue(std::string value) noexcept;
    StateValue(std::string_view value);
    StateValue(const char* value);
    StateValue(StateNil) noexcept;
    StateValue(StateArray value) noexcept;
    StateValue(StateMap value) noexcept;

    Kind kind() const noexcept { return static_cast<Kind>(content.index()); }
    bool isNil() const noexcept { return kind() == Kind::Nil; }

    /// The content if it is a `T` (bool, std::int64_t, double, std::string, StateArray or StateMap), else null.
    template <typename T>
    const T* getIf() const noexcept
    {
        return std::get_if<T>(&content);
    }
    template <typename T>
    T* getIf() noexcept
    {
        return std::get_if<T>(&content);
    }

    /// Assigns in place if this value already holds a `T`; false otherwise.
    template <typename T>
    bool directAssign(T value)
    {
        T* held = getIf<T>();
        if (held)
            *held = std::move(value);
        return held != nullptr;
    }

    /// Writes one MessagePack object: the shortest forms, but every double as a 64-bit float.
    void pack(std::ostream& out) const;

    /// Reads the first MessagePack object of the bytes and answers true. Malformed or cut input, and nesting deeper
    /// than 256, throw a std::exception and leave `out` alone.
    static bool unpack(const void* bytes, std::size_t count, StateValue& out);

    std::weak_ordering operator<=>(const StateValue& other) const;
    bool operator==(const StateValue& other) const { return std::is_eq(*this <=> other); }

private:
    std::variant<bool, std::int64_t, double, std::string, StateNil, StateArray, StateMap> content;
};

/// Throws what StateValue::unpack throws unless the bytes begin with a whole MessagePack object of bounded depth. The
/// MessagePack library reserves room for whatever count it meets, so it may only unpack input that has passed this.
void checkMessagePack(const void* bytes, std::size_t count);

} // namespace KV::FXF

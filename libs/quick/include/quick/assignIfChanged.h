#pragma once

#include <type_traits>

namespace kv::quick {

/// The write of an item's property: answers whether it changed anything. A NaN never does. Any thread.
template <typename Value>
bool assignIfChanged(Value& stored, const Value& value)
{
    if constexpr (std::is_floating_point_v<Value>) {
        if (!(value < stored || value > stored))
            return false;
    } else if (value == stored) {
        return false;
    }
    stored = value;
    return true;
}

} // namespace kv::quick

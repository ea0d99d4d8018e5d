/*
 * Fills value maps and converts them to and from MessagePack by way of StateValue. Most functions
 * hand over to the map's own methods. The two that can refuse their input, readValueMap and
 * toValueMap, check it before they touch the destination.
 */
#include <kxsf/ValueMap.h>

#include <algorithm>

namespace kxsf {

using KV::FXF::StateValue;

void assignValueMap(ValueMap& destination, const ValueMap& source)
{
    // By way of a copy, as the source may be a branch of the destination.
    destination = ValueMap(source);
}

bool getString(const ValueMap& map, const std::string& key, std::string& out)
{
    return map.getString(key, out);
}

void setString(ValueMap& map, const std::string& key, const std::string& text)
{
    map.set(key, text);
}

void setStringArray(ValueMap& map, const std::string& key, const std::vector<std::string>& texts)
{
    map.setStringList(key, texts);
}

void setStringArrays(ValueMap& map, const std::string& key, const std::vector<std::vector<std::string>>& rows)
{
    map.setStringListList(key, rows);
}

bool readValueMap(ValueMap& map, const void* bytes, std::size_t length)
{
    // Unpacked into a value of its own, so the map keeps its contents when unpacking throws or
    // yields something other than a map.
    StateValue value;
    StateValue::unpack(bytes, length, value);
    ValueMap* unpacked = value.getIf<ValueMap>();
    if (unpacked)
        map = std::move(*unpacked);
    return unpacked != nullptr;
}

void writeValueMap(const ValueMap& map, std::ostream& stream)
{
    packValue(fromValueMap(map), stream);
}

void packValue(const StateValue& value, std::ostream& stream)
{
    value.pack(stream);
}

bool toValueMap(const StateValue& value, ValueMap& map)
{
    // A map may have keys of other kinds, such as numbers, and one such key is enough to refuse
    // it. An empty map passes.
    const auto hasStringKey = [](const auto& entry) { return entry.first.kind() == StateValue::Kind::String; };
    const ValueMap* source = value.getIf<ValueMap>();
    if (!source || !std::all_of(source->begin(), source->end(), hasStringKey))
        return false;
    // Replaces the contents and does not merge: keys that only the destination had are gone.
    assignValueMap(map, *source);
    return true;
}

StateValue fromValueMap(const ValueMap& map)
{
    return map;
}

} // namespace kxsf

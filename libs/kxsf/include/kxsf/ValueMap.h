#pragma once

// Fills and queries the two maps of a KXS file. Any thread, on a map of its own.

#include <gp/StateValue.h>

namespace kxsf {

using ValueMap = KV::FXF::StateMap;

/// The keys of the sound information.
namespace keys {
inline constexpr const char* name = "name";
inline constexpr const char* vendor = "vendor";
inline constexpr const char* author = "author";
inline constexpr const char* comment = "comment";
inline constexpr const char* bankChain = "bankchain";
inline constexpr const char* types = "types";
inline constexpr const char* modes = "modes";
inline constexpr const char* characters = "characters";
inline constexpr const char* tempo = "tempo";
inline constexpr const char* uuid = "uuid";
inline constexpr const char* deviceType = "deviceType";
inline constexpr const char* internal = "__kv_internal";
} // namespace keys

/// The values of keys::deviceType.
namespace deviceTypes {
inline constexpr const char* effect = "FX";
inline constexpr const char* instrument = "INST";
inline constexpr const char* loop = "LOOP";
inline constexpr const char* oneShot = "ONESHOT";
} // namespace deviceTypes

void assignValueMap(ValueMap& destination, const ValueMap& source);

bool getString(const ValueMap& map, const std::string& key, std::string& out);
void setString(ValueMap& map, const std::string& key, const std::string& text);
void setStringArray(ValueMap& map, const std::string& key, const std::vector<std::string>& texts);
void setStringArrays(ValueMap& map, const std::string& key, const std::vector<std::vector<std::string>>& rows);

/// False, with the map unchanged, when the bytes hold another kind of value. Throws on malformed MessagePack.
bool readValueMap(ValueMap& map, const void* bytes, std::size_t length);
void writeValueMap(const ValueMap& map, std::ostream& stream);
void packValue(const KV::FXF::StateValue& value, std::ostream& stream);

/// False, with the map unchanged, unless the value is a map whose keys are all strings.
bool toValueMap(const KV::FXF::StateValue& value, ValueMap& map);
KV::FXF::StateValue fromValueMap(const ValueMap& map);

} // namespace kxsf

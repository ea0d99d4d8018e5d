/*
 * Converts the plug-in's identifiers, name and vendor between a KXSFile and a MessagePack map.
 * Reading looks up each key by both name and kind of value, takes the identifiers first, and goes
 * on to the texts only if the file then has one. Writing leaves out what is absent.
 */
#include <kxsf/PluginId.h>

#include <msgpack/object.hpp>
#include <msgpack/unpack.hpp>

#include <limits>
#include <ostream>
#include <span>

namespace kxsf {

namespace {

using KV::FXF::StateArray;
using KV::FXF::StateValue;

constexpr std::string_view magicKey = "VST.magic";
constexpr std::string_view uidKey = "VST3.uid";
constexpr std::string_view nameKey = "pluginName";
constexpr std::string_view vendorKey = "pluginVendor";

/// Plus the number of entries, up to 15.
constexpr int fixMapLead = 0x80;

bool isText(const msgpack::object& object)
{
    return object.type == msgpack::type::STR;
}

bool isUnsigned(const msgpack::object& object)
{
    return object.type == msgpack::type::POSITIVE_INTEGER;
}

// Only the length is checked here. An array of three is passed over like a missing entry, while
// four entries with a wrong one among them make numberOf throw.
bool isUid(const msgpack::object& object)
{
    return object.type == msgpack::type::ARRAY && object.via.array.size == std::tuple_size_v<Vst3Uid>;
}

// The view points into the unpacked object, so it must be copied before the handle goes out of
// scope.
std::string_view textOf(const msgpack::object& object)
{
    return {object.via.str.ptr, object.via.str.size};
}

std::uint32_t numberOf(const msgpack::object& object)
{
    // The kind comes first, as via is a union. The range check makes 0x100000000 an error, where
    // the cast alone would turn it into 0.
    if (!isUnsigned(object) || object.via.u64 > std::numeric_limits<std::uint32_t>::max())
        throw msgpack::type_error();
    return static_cast<std::uint32_t>(object.via.u64);
}

/// The first value of the right kind under the key. A StateMap would keep only the last one of any kind.
const msgpack::object* find(const msgpack::object_map& map, std::string_view key,
                            bool (*isOfKind)(const msgpack::object&))
{
    for (const msgpack::object_kv& entry : std::span(map.ptr, map.size)) {
        // An entry of the wrong kind does not end the search: after a text under the key, a later
        // number is still found.
        if (isText(entry.key) && textOf(entry.key) == key && isOfKind(entry.val))
            return &entry.val;
    }
    return nullptr;
}

} // namespace

bool readPluginId(const void* bytes, std::size_t length, KXSFile& file)
{
    KV::FXF::checkMessagePack(bytes, length);
    const msgpack::object_handle unpacked = msgpack::unpack(static_cast<const char*>(bytes), length);
    if (unpacked->type != msgpack::type::MAP)
        return false;

    const msgpack::object_map& map = unpacked->via.map;
    // Stored at once, so it stays in the file even if the other identifier then throws.
    if (const auto* magic = find(map, magicKey, isUnsigned))
        file.setVstMagic(numberOf(*magic));
    if (const auto* uid = find(map, uidKey, isUid)) {
        const msgpack::object* words = uid->via.array.ptr;
        // The four words are converted before the setter runs, so a bad one leaves the old
        // identifier whole.
        file.setVst3Uid({numberOf(words[0]), numberOf(words[1]), numberOf(words[2]), numberOf(words[3])});
    }
    // An identifier that the file had before the call counts as well.
    if (file.lacksPluginId())
        return false;

    if (const auto* name = find(map, nameKey, isText))
        file.setPluginName(std::string(textOf(*name)));
    if (const auto* vendor = find(map, vendorKey, isText))
        file.setPluginVendor(std::string(textOf(*vendor)));
    return true;
}

bool writePluginId(std::ostream& stream, const KXSFile& file)
{
    if (file.lacksPluginId())
        return false;

    std::vector<std::pair<std::string_view, StateValue>> entries;
    if (file.hasVstMagic())
        entries.emplace_back(magicKey, file.vstMagic());
    if (const Vst3Uid uid = file.vst3Uid(); file.hasVst3Uid())
        entries.emplace_back(uidKey, StateArray(uid.begin(), uid.end()));
    if (file.hasPluginName())
        entries.emplace_back(nameKey, file.pluginName());
    if (file.hasPluginVendor())
        entries.emplace_back(vendorKey, file.pluginVendor());

    // At most four entries are gathered, well within the 15 that a single lead byte can count. Two
    // give 0x82.
    stream.put(static_cast<char>(fixMapLead + entries.size()));
    for (const auto& [key, value] : entries) {
        StateValue(key).pack(stream);
        value.pack(stream);
    }
    return true;
}

} // namespace kxsf

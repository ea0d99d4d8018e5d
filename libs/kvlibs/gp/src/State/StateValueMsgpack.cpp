#include <gp/StateValue.h>

#include <boost/endian/conversion.hpp>
#include <msgpack/adaptor/check_container_size.hpp>
#include <msgpack/null_visitor.hpp>
#include <msgpack/object.hpp>
#include <msgpack/pack.hpp>
#include <msgpack/unpack.hpp>

#include <bit>
#include <limits>
#include <ostream>

namespace KV::FXF {

namespace {

constexpr std::size_t maxDepth = 256;

class Packer {
public:
    explicit Packer(std::ostream& stream) : out(stream), packer(stream) {}

    void operator()(bool value) { value ? packer.pack_true() : packer.pack_false(); }
    void operator()(std::int64_t value) { packer.pack_int64(value); }
    void operator()(StateNil) { packer.pack_nil(); }

    /// The library would write a whole number as an integer, and it would come back as another kind.
    void operator()(double value)
    {
        unsigned char bytes[9] = {0xCB};
        boost::endian::store_big_u64(bytes + 1, std::bit_cast<std::uint64_t>(value));
        out.write(reinterpret_cast<const char*>(bytes), sizeof bytes);
    }

    void operator()(const std::string& text)
    {
        const std::uint32_t size = msgpack::checked_get_container_size(text.size());
        packer.pack_str(size).pack_str_body(text.data(), size);
    }

    void operator()(const StateArray& array)
    {
        packer.pack_array(msgpack::checked_get_container_size(array.size()));
        for (const StateValue& element : array)
            element.pack(out);
    }

    void operator()(const StateMap& map)
    {
        packer.pack_map(msgpack::checked_get_container_size(map.size()));
        for (const auto& [key, value] : map) {
            key.pack(out);
            value.pack(out);
        }
    }

private:
    std::ostream& out;
    msgpack::packer<std::ostream> packer;
};

/// Walks the input without building anything.
class Validator : public msgpack::null_visitor {
public:
    bool start_array(std::uint32_t) { return enter(); }
    bool start_map(std::uint32_t) { return enter(); }
    bool end_array() { return leave(); }
    bool end_map() { return leave(); }
    void parse_error(std::size_t, std::size_t) { throw msgpack::parse_error("parse error"); }
    void insufficient_bytes(std::size_t, std::size_t) { throw msgpack::insufficient_bytes("insufficient bytes"); }

private:
    bool enter()
    {
        if (++depth > maxDepth)
            throw msgpack::depth_size_overflow("depth size overflow");
        return true;
    }

    bool leave()
    {
        --depth;
        return true;
    }

    std::size_t depth = 0;
};

void fromMsgpack(const msgpack::object& object, StateValue& target);

StateArray toArray(const msgpack::object_array& source)
{
    StateArray array(source.size);
    for (std::uint32_t index = 0; index < source.size; ++index)
        fromMsgpack(source.ptr[index], array[index]);
    return array;
}

StateMap toMap(const msgpack::object_map& source)
{
    StateMap map;
    for (std::uint32_t index = 0; index < source.size; ++index) {
        StateValue key;
        fromMsgpack(source.ptr[index].key, key);
        fromMsgpack(source.ptr[index].val, map.try_emplace(std::move(key)).first->second);
    }
    return map;
}

/// An extension has no counterpart, and leaves the target as it is.
void fromMsgpack(const msgpack::object& object, StateValue& target)
{
    switch (object.type) {
    case msgpack::type::NIL:
        target = StateNil{};
        break;
    case msgpack::type::BOOLEAN:
        target = object.via.boolean;
        break;
    case msgpack::type::POSITIVE_INTEGER:
        if (object.via.u64 > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            throw msgpack::type_error();
        target = object.via.u64;
        break;
    case msgpack::type::NEGATIVE_INTEGER:
        target = object.via.i64;
        break;
    case msgpack::type::FLOAT32:
    case msgpack::type::FLOAT64:
        target = object.via.f64;
        break;
    case msgpack::type::STR:
        target = std::string_view(object.via.str.ptr, object.via.str.size);
        break;
    case msgpack::type::BIN:
        target = std::string_view(object.via.bin.ptr, object.via.bin.size);
        break;
    case msgpack::type::ARRAY:
        target = toArray(object.via.array);
        break;
    case msgpack::type::MAP:
        target = toMap(object.via.map);
        break;
    case msgpack::type::EXT:
        break;
    }
}

} // namespace

void StateValue::pack(std::ostream& out) const
{
    std::visit(Packer(out), content);
}

bool StateValue::unpack(const void* bytes, std::size_t count, StateValue& out)
{
    checkMessagePack(bytes, count);
    fromMsgpack(msgpack::unpack(static_cast<const char*>(bytes), count).get(), out);
    return true;
}

void checkMessagePack(const void* bytes, std::size_t count)
{
    Validator validator;
    msgpack::parse(static_cast<const char*>(bytes), count, validator);
}

} // namespace KV::FXF

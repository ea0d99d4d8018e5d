/*
 * Carries values between the XML-RPC library's reference-counted objects and the `value` that
 * keywords work with. The library's calls that take an error record go through `checked`, which
 * throws their failure as a `fault`. `contentOf` reads a library value and `NewValue` makes one,
 * while the methods of `RpcValue` see to ownership: they take over what is new and share what the
 * library only lends.
 */
#include "RpcValue.h"

#include <cstdlib>
#include <type_traits>

namespace kv::robot::detail {
namespace {

/// Calls a function of the library, and throws its failure.
template <typename Function, typename... Arguments>
auto checked(Function function, Arguments... arguments)
{
    // The destructor cleans the record on either way out, and the check comes first so that no
    // result of a failed call is returned.
    RpcStatus status;
    if constexpr (std::is_void_v<decltype(function(&status, arguments...))>) {
        function(&status, arguments...);
        status.throwIfFailed();
    } else {
        const auto result = function(&status, arguments...);
        status.throwIfFailed();
        return result;
    }
}

template <typename Type>
Type read(void (*reader)(xmlrpc_env*, const xmlrpc_value*, Type*), const xmlrpc_value* source)
{
    Type result{};
    checked(reader, source, &result);
    return result;
}

value contentOf(xmlrpc_value* source)
{
    switch (xmlrpc_value_type(source)) {
    case XMLRPC_TYPE_BOOL:
        // The library's boolean is an integer type. Without the comparison the variant would hold
        // an int, which `toBool` refuses.
        return read(xmlrpc_read_bool, source) != 0;
    case XMLRPC_TYPE_INT:
        return read(xmlrpc_read_int, source);
    case XMLRPC_TYPE_I8:
        // A `value` has no 64-bit integer, so the number is exact only up to 2^53, and `toInt`
        // refuses it however small it is.
        return double(read(xmlrpc_read_i8, source));
    case XMLRPC_TYPE_DOUBLE:
        return read(xmlrpc_read_double, source);
    case XMLRPC_TYPE_STRING: {
        // The library hands over a malloc'ed copy, which is freed even if building the string
        // throws.
        const std::unique_ptr<char, void (*)(void*)> text(const_cast<char*>(read(xmlrpc_read_string, source)),
                                                          std::free);
        return std::string(text.get());
    }
    default:
        // Nil, arrays and structs, among others, come out empty; the type number that `toArgument`
        // adds still tells them apart.
        return {};
    }
}

struct NewValue {
    xmlrpc_value* operator()(std::monostate) const { return checked(xmlrpc_string_new, ""); }
    xmlrpc_value* operator()(bool flag) const { return checked(xmlrpc_bool_new, flag); }
    xmlrpc_value* operator()(int number) const { return checked(xmlrpc_int_new, number); }
    xmlrpc_value* operator()(double number) const { return checked(xmlrpc_double_new, number); }
    xmlrpc_value* operator()(const std::string& text) const { return checked(xmlrpc_string_new, text.c_str()); }
};

} // namespace

void RpcStatus::throwIfFailed() const
{
    if (fault_occurred)
        throw fault(static_cast<detail::fault_code>(fault_code), fault_string);
}

RpcValue RpcValue::from(const value& content)
{
    return RpcValue(std::visit(NewValue{}, content));
}

RpcValue RpcValue::fromList(const std::vector<std::string>& texts)
{
    RpcValue array(checked(xmlrpc_array_new));
    // The array takes a reference of its own to each item, so the temporary can drop its one when
    // the statement ends.
    for (const std::string& text : texts)
        checked(xmlrpc_array_append_item, array.handle.get(), from(text).handle.get());
    return array;
}

RpcValue RpcValue::fromFields(std::initializer_list<std::pair<const char*, value>> fields)
{
    RpcValue record(checked(xmlrpc_struct_new));
    for (const auto& [name, content] : fields)
        checked(xmlrpc_struct_set_value, record.handle.get(), name, from(content).handle.get());
    return record;
}

RpcValue RpcValue::share(xmlrpc_value* borrowed)
{
    // The destructor gives this reference back; without it, the lender's own would be dropped.
    xmlrpc_INCREF(borrowed);
    return RpcValue(borrowed);
}

bool RpcValue::isArray() const
{
    return xmlrpc_value_type(handle.get()) == XMLRPC_TYPE_ARRAY;
}

std::vector<RpcValue> RpcValue::elements() const
{
    const int count = checked(xmlrpc_array_size, handle.get());
    std::vector<RpcValue> items;
    items.reserve(count);
    for (int index = 0; index < count; ++index)
        items.push_back(share(checked(xmlrpc_array_get_item, handle.get(), index)));
    return items;
}

argument RpcValue::toArgument() const
{
    return {contentOf(handle.get()), xmlrpc_value_type(handle.get())};
}

} // namespace kv::robot::detail

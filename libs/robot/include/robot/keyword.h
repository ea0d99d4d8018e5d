#pragma once

// A keyword as the server keeps it, and the values that pass in and out of it. The server's thread only.

#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace kv::robot::detail {

/// Empty for a keyword without a result, and for an argument of a type that no keyword takes.
using value = std::variant<std::monostate, bool, int, double, std::string>;

struct argument {
    value content;
    int typeNumber; ///< The XML-RPC library's number for the type that was sent.
};

using arguments = std::span<const argument>;

enum class fault_code { methodNotFound = -32601, invalidParameters = -32602, valueAccess = -32401 };

/// An error of the protocol. It reaches the client as an XML-RPC fault, where any other exception is a FAIL result.
class fault : public std::runtime_error {
public:
    fault(fault_code code, const std::string& message) : std::runtime_error(message), code(code) {}

    fault_code code;
};

struct keyword {
    std::string documentation;
    std::vector<std::string> argumentTypes;
    std::vector<std::string> argumentNames; ///< May be fewer or more than the types.
    std::function<value(arguments)> functor;
};

std::string keywordDocumentation(const keyword& keyword);

/// One name for each argument; those that were given none are "arg1", "arg2" and so on.
std::vector<std::string> keywordArguments(const keyword& keyword);

/// A missing argument counts as one of the wrong type. These two then throw `std::runtime_error`...
int toInt(arguments given, std::size_t index);
bool toBool(arguments given, std::size_t index);
/// ...and these two a `fault`.
double toDouble(arguments given, std::size_t index);
std::string toString(arguments given, std::size_t index);

} // namespace kv::robot::detail

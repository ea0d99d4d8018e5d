#pragma once

// Turns a function that takes plain values into a keyword's functor. The server's thread only.

#include <robot/keyword.h>

#include <tuple>
#include <type_traits>
#include <utility>

namespace kv::robot::detail {

template <typename Type>
struct parameter_type;

template <>
struct parameter_type<int> {
    static constexpr auto name = "int";
    static constexpr auto convert = toInt;
};

template <>
struct parameter_type<bool> {
    static constexpr auto name = "bool";
    static constexpr auto convert = toBool;
};

template <>
struct parameter_type<double> {
    static constexpr auto name = "double";
    static constexpr auto convert = toDouble;
};

template <>
struct parameter_type<std::string> {
    static constexpr auto name = "string";
    static constexpr auto convert = toString;
};

template <typename Signature>
struct bind_parameters;

template <typename Result, typename... Parameters>
struct bind_parameters<Result(Parameters...)> {
    static std::vector<std::string> typeNames() { return {parameter_type<std::decay_t<Parameters>>::name...}; }

    static std::function<value(arguments)> adapter(std::function<Result(Parameters...)> callable)
    {
        return [callable = std::move(callable)](arguments given) -> value {
            Values values;
            convertBelow<sizeof...(Parameters)>(given, values);
            if constexpr (std::is_void_v<Result>) {
                std::apply(callable, std::move(values));
                return {};
            } else {
                return std::apply(callable, std::move(values));
            }
        };
    }

private:
    using Values = std::tuple<std::decay_t<Parameters>...>;

    /// From the last to the first, which decides the error that a client sees when several are wrong.
    template <std::size_t end>
    static void convertBelow([[maybe_unused]] arguments given, [[maybe_unused]] Values& values)
    {
        if constexpr (end > 0) {
            std::get<end - 1>(values) = parameter_type<std::tuple_element_t<end - 1, Values>>::convert(given, end - 1);
            convertBelow<end - 1>(given, values);
        }
    }
};

} // namespace kv::robot::detail

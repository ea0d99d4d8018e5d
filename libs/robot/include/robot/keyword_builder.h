#pragma once

// The steps that register a keyword. Each is used once, on the server's thread:
//
//     server.make_keyword().name("Add").documentation("Adds", {"a", "b"}).functor([](int a, int b) { return a + b; });

#include <robot/bind_parameters.h>

namespace kv::robot::detail {

struct name_tag;
struct documentation_tag;
struct functor_tag;

using registration_target = std::function<void(const std::string& name, keyword)>;

template <typename Step>
class keyword_builder;

template <>
class [[nodiscard]] keyword_builder<functor_tag> {
public:
    keyword_builder(registration_target target, std::string name, keyword described)
        : target(std::move(target)), name(std::move(name)), described(std::move(described))
    {
    }

    /// The callable takes strings, doubles, bools and ints, and answers one of them or nothing.
    template <typename Callable>
    void functor(Callable callable) &&
    {
        add(std::function(std::move(callable)));
    }

private:
    template <typename Signature>
    void add(std::function<Signature> callable)
    {
        described.argumentTypes = bind_parameters<Signature>::typeNames();
        described.functor = bind_parameters<Signature>::adapter(std::move(callable));
        target(name, std::move(described));
    }

    registration_target target;
    std::string name;
    keyword described;
};

template <>
class [[nodiscard]] keyword_builder<documentation_tag> {
public:
    keyword_builder(registration_target target, std::string name) : target(std::move(target)), name(std::move(name)) {}

    keyword_builder<functor_tag> documentation(std::string text, std::vector<std::string> argumentNames = {}) &&
    {
        return {std::move(target), std::move(name), {std::move(text), {}, std::move(argumentNames), {}}};
    }

private:
    registration_target target;
    std::string name;
};

template <>
class [[nodiscard]] keyword_builder<name_tag> {
public:
    explicit keyword_builder(registration_target target) : target(std::move(target))
    {
        if (!this->target)
            throw std::runtime_error("Functor given to keyword_builder is empty!");
    }

    keyword_builder<documentation_tag> name(std::string text) &&
    {
        if (text.empty())
            throw std::runtime_error("Can not create keyword with empty name");
        return {std::move(target), std::move(text)};
    }

private:
    registration_target target;
};

} // namespace kv::robot::detail

#pragma once

#include <exception>

namespace KV::GP::Assertion {

/// What `fatalError` throws when it is told to. Any thread.
class exception : public std::exception {
public:
    /// Either text may be null.
    exception(const char* file, int line, const char* message) noexcept;

    /// "Assertion in <file>:<line> <message>", cut to 1023 characters.
    const char* what() const noexcept override { return text; }

private:
    char text[1024];
};

} // namespace KV::GP::Assertion

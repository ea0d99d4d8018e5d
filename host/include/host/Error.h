#pragma once

#include <stdexcept>

namespace host {

/// A failure whose text is one line for the user to read.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace host

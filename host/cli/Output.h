#pragma once

// What the program says, apart from its errors. Main thread only.

#include <string>

namespace host::cli {

/// Tells the user of something that went on, on one line of the error output.
void warn(const std::string& text);

/// Writes a command's result to the standard output. Throws `Error` when it cannot.
void print(const std::string& text);

} // namespace host::cli

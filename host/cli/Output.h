#pragma once

// What the program says, apart from its errors. Main thread only.

#include <string>

namespace host::cli {

/// Tells the user of something that went on, on one line of the error output.
void warn(const std::string& text);

/// Thrown by `print` when whoever reads the standard output has gone, as `head` does once it has its lines: nobody
/// wants the rest, and the program ends quietly and well.
struct ReaderGone {};

/// Writes a command's result to the standard output. Throws `Error` when it cannot, or `ReaderGone`.
void print(const std::string& text);

} // namespace host::cli

#pragma once

#include <functional>
#include <string>

namespace support {

/// Runs a Python script as a peer of the code under test, and answers whether it ended well. Its tracebacks go to
/// stderr. Until it has ended, `serve` is called again and again on this thread; each call should take a moment.
bool runPython(const std::string& script, const std::function<void()>& serve);

} // namespace support

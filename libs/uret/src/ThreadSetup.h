#pragma once

// How a background thread introduces itself to the system. Any thread.

#include <windows/Types.h>

#include <string>

namespace kv::uret {

/// Throws std::runtime_error when the system refuses the name.
void setCurrentThreadDescription(const std::string& name);

/// A refusal is noted on the standard error stream.
void setThreadPriorityLowest(HANDLE thread);

} // namespace kv::uret

#pragma once

#include <chrono>
#include <optional>

namespace windows {

using Milliseconds = std::chrono::milliseconds;

/// The time that the timers go by. Any thread.
Milliseconds tickTime();

/// How long a thread has to sleep to reach a tick time; nothing when sleeping brings it no nearer.
std::optional<Milliseconds> sleepUntil(Milliseconds time);

} // namespace windows

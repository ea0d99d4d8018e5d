#pragma once

// How a message loop passes its idle time: in Qt's dispatcher on the thread of a Qt application, else asleep.

#include "window/TickClock.h"

#include <span>

namespace windows {

/// Serves the Qt events that are pending, if the thread has a Qt application.
void servePendingQtEvents();

/// Returns when a descriptor is readable or the time is up, and may return sooner.
void waitForInput(std::span<const int> descriptors, std::optional<Milliseconds> timeout);

} // namespace windows

#pragma once

#include <uia/DpiAwareness.h>

/// The DPI awareness of windows that ask for the process's default. GUI thread only.
namespace KV::UIA::DETAIL {

/// Called at module start, once Qt's application exists. A plug-in follows a host that is not aware per monitor.
void initDefaultDpiAwarenessContext();

DPI_AWARENESS_CONTEXT defaultDpiAwarenessContext();

} // namespace KV::UIA::DETAIL

#pragma once

// What the foundation's start-up finds out about the process. Any thread may ask afterwards.

#include <windows/Types.h>

namespace KV::GP {

/// Reads the elevation, and initialises COM on the calling thread. Answers whether this call did the latter.
bool probeProcess();

/// Forgets the elevation and gives up the hold on COM, if there is one.
void undoProcessProbe();

bool isProcessElevated();

/// 0 while the foundation does not hold COM.
DWORD getComThread();

} // namespace KV::GP

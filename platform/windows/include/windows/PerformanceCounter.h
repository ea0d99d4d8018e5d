#pragma once

// A fine clock that never jumps. It neither locks nor allocates: any thread.

#include <windows/Types.h>

WINDOWS_API BOOL QueryPerformanceCounter(LARGE_INTEGER* ticks);
WINDOWS_API BOOL QueryPerformanceFrequency(LARGE_INTEGER* ticksPerSecond);

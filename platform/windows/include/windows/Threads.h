#pragma once

// The calling thread's name and priority. Any thread.

#include <windows/Errors.h>

inline constexpr int THREAD_PRIORITY_LOWEST = -2;
inline constexpr int THREAD_PRIORITY_BELOW_NORMAL = -1;
inline constexpr int THREAD_PRIORITY_NORMAL = 0;

/// Stands for whichever thread uses it, and is the only thread handle there is.
WINDOWS_API HANDLE GetCurrentThread();

/// The system keeps the first 15 bytes.
WINDOWS_API HRESULT SetThreadDescription(HANDLE thread, LPCWSTR description);

/// Sets the thread's nice value. Going back up takes a right that most users lack.
WINDOWS_API BOOL SetThreadPriority(HANDLE thread, int priority);

#pragma once

// Slots in which every thread keeps a pointer of its own, null at first. Any thread.

#include <windows/Types.h>

inline constexpr DWORD TLS_OUT_OF_INDEXES = 0xFFFFFFFF;

WINDOWS_API DWORD TlsAlloc();
WINDOWS_API BOOL TlsFree(DWORD index);
WINDOWS_API void* TlsGetValue(DWORD index);
WINDOWS_API BOOL TlsSetValue(DWORD index, void* value);

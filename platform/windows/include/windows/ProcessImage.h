#pragma once

// Which program a process runs. Any thread.

#include <windows/Errors.h>

inline constexpr DWORD PROCESS_VM_READ = 0x10;
inline constexpr DWORD PROCESS_QUERY_INFORMATION = 0x400;

WINDOWS_API DWORD GetCurrentProcessId();

/// Null if there is no such process. The handle is closed with `CloseHandle`.
WINDOWS_API HANDLE OpenProcess(DWORD access, BOOL inheritHandle, DWORD processId);

/// The path of an opened process's program, cut to fit; `module` must be null. Answers its length, or 0 on failure.
WINDOWS_API DWORD GetModuleFileNameExW(HANDLE process, HMODULE module, LPWSTR path, DWORD size);

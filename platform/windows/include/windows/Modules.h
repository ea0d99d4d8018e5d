#pragma once

// The program and the shared libraries that are loaded into the process. Any thread.

#include <windows/Errors.h>

using FARPROC = void (*)();

inline constexpr DWORD GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT = 2;
inline constexpr DWORD GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS = 4;

/// A loaded module by its file name, or the program for null. The system's modules ("kernel32", "user32", "shcore")
/// are all this library.
WINDOWS_API HMODULE GetModuleHandleW(LPCWSTR name);

/// As `GetModuleHandleW`, or the module that holds an address. Unless told otherwise it keeps the module loaded.
WINDOWS_API BOOL GetModuleHandleExW(DWORD flags, LPCWSTR nameOrAddress, HMODULE* module);

/// The absolute path of a module's file, or of the program's for null. Answers its length, or `size` when it was cut.
WINDOWS_API DWORD GetModuleFileNameW(HMODULE module, LPWSTR path, DWORD size);

/// Finds a function that a module exports with C linkage.
WINDOWS_API FARPROC GetProcAddress(HMODULE module, LPCSTR name);

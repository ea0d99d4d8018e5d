#pragma once

// The version resource of a module's file, which here is a section of the ELF file. Any thread.

#include <windows/Errors.h>

/// Gives a module its resource: write `WINDOWS_VERSION_RESOURCE("1.2.3");` once, in one of the module's own sources.
/// The section holds pairs of terminated wide texts, a path and its value, and ends with an empty path.
#define WINDOWS_VERSION_RESOURCE(fileVersion)                                                                          \
    __attribute__((section(".version_resource"), used, retain)) static const WCHAR moduleVersionResource[] =           \
        u"\\StringFileInfo\\000004b0\\FileVersion\0" fileVersion "\0"

/// The bytes that `GetFileVersionInfoW` needs; 0 for a file without the resource.
WINDOWS_API DWORD GetFileVersionInfoSizeW(LPCWSTR file, DWORD* ignored);
WINDOWS_API BOOL GetFileVersionInfoW(LPCWSTR file, DWORD ignored, DWORD size, void* block);

/// Points `value` at a wide text inside the block. Its `length` counts the terminator.
WINDOWS_API BOOL VerQueryValueW(const void* block, LPCWSTR path, void** value, UINT* length);

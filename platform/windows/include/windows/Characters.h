#pragma once

// Upper case, and the code pages of narrow text. Any thread.

#include <windows/Errors.h>

/// The system's code page: UTF-8, or Western European for bytes that are not UTF-8, as older systems wrote them.
inline constexpr UINT CP_ACP = 0;

/// Mac OS Roman.
inline constexpr UINT CP_MACCP = 2;
inline constexpr UINT CP_UTF8 = 65001;

/// Turns a terminated text to upper case in place, and answers it.
WINDOWS_API LPWSTR CharUpperW(LPWSTR text);

/// Decodes `byteCount` bytes, or for -1 a text with its terminator. Answers the units written, or for a capacity of 0
/// the units needed; 0 on failure.
WINDOWS_API int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR bytes, int byteCount, LPWSTR text, int capacity);

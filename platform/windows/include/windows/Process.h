#pragma once

// The process, its threads and its rights, and the two ways in which it speaks without a window. Any thread.

#include <windows/Errors.h>

WINDOWS_API DWORD GetCurrentThreadId();

/// Ends the process at once. Static objects are not destroyed, as other threads may still use them.
[[noreturn]] WINDOWS_API void ExitProcess(UINT exitCode);

inline constexpr DWORD TOKEN_QUERY = 8;

enum TOKEN_INFORMATION_CLASS { TokenElevation = 20 };

struct TOKEN_ELEVATION {
    DWORD TokenIsElevated;
};

WINDOWS_API HANDLE GetCurrentProcess();

/// The token is closed with `CloseHandle`. An elevated process is one that runs as root.
WINDOWS_API BOOL OpenProcessToken(HANDLE process, DWORD access, HANDLE* token);
WINDOWS_API BOOL GetTokenInformation(HANDLE token, TOKEN_INFORMATION_CLASS kind, void* information, DWORD size,
                                     DWORD* sizeReturned);

/// Writes to the standard error stream.
WINDOWS_API void OutputDebugStringW(LPCWSTR text);

/// Writes to the terminal or file behind a handle.
WINDOWS_API BOOL WriteConsoleW(HANDLE console, const void* text, DWORD length, DWORD* written, void* reserved);

inline constexpr UINT MB_OK = 0;
inline constexpr UINT MB_OKCANCEL = 1;
inline constexpr UINT MB_ABORTRETRYIGNORE = 2;
inline constexpr UINT MB_YESNOCANCEL = 3;
inline constexpr UINT MB_YESNO = 4;
inline constexpr UINT MB_RETRYCANCEL = 5;
inline constexpr UINT MB_ICONHAND = 0x10;
inline constexpr UINT MB_ICONQUESTION = 0x20;
inline constexpr UINT MB_ICONEXCLAMATION = 0x30;
inline constexpr UINT MB_ICONASTERISK = 0x40;
inline constexpr UINT MB_DEFBUTTON1 = 0;
inline constexpr UINT MB_DEFBUTTON2 = 0x100;
inline constexpr UINT MB_DEFBUTTON3 = 0x200;
inline constexpr UINT MB_TASKMODAL = 0x2000;
inline constexpr UINT MB_SETFOREGROUND = 0x10000;

inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

/// Writes the message to the standard error stream and, as nobody can be asked, answers with the default button.
WINDOWS_API int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);

#pragma once

// Opening things with the program that the user has for them. Any thread.

#include <windows/Placement.h>

/// Hands a URL, or the path of a file or folder, to `xdg-open` as one argument and without a shell, and does not wait.
/// The only verb is "open", without parameters. Answers a value above 32 on success, else an error code.
WINDOWS_API HINSTANCE ShellExecuteA(HWND owner, LPCSTR verb, LPCSTR target, LPCSTR parameters, LPCSTR folder, int show);

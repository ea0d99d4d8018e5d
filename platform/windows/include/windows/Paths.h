#pragma once

// Windows path texts, with drive letters and backslashes, as stored files hold them. Any thread.

#include <windows/Errors.h>

enum URLIS { URLIS_FILEURL = 3 };

WINDOWS_API BOOL UrlIsW(LPCWSTR url, URLIS kind);

/// The path of a file URL. `length` brings the buffer's size and takes the path's length; E_POINTER if it does not fit.
WINDOWS_API HRESULT PathCreateFromUrlW(LPCWSTR url, LPWSTR path, DWORD* length, DWORD flags);

/// The folder that the variable "windir" names. Answers its length, the size needed if it does not fit, or 0 for none.
WINDOWS_API UINT GetWindowsDirectoryW(LPWSTR path, UINT size);

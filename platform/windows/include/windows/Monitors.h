#pragma once

// The monitors and the measures of the desktop. Without a display there are no monitors. GUI thread only.

#include <windows/Errors.h>

using HMONITOR = struct MonitorHandle*;
using MONITORENUMPROC = BOOL (*)(HMONITOR monitor, HDC context, RECT* rect, LPARAM data);

struct MONITORINFO {
    DWORD cbSize;
    RECT rcMonitor;
    RECT rcWork;
    DWORD dwFlags;
};

struct APPBARDATA {
    DWORD cbSize;
    HWND hWnd;
    UINT uCallbackMessage;
    UINT uEdge;
    RECT rc;
    LPARAM lParam;
};

inline constexpr DWORD MONITORINFOF_PRIMARY = 1;
inline constexpr DWORD ABM_GETTASKBARPOS = 5;

inline constexpr int SM_CXSCREEN = 0;
inline constexpr int SM_CYSCREEN = 1;
inline constexpr int SM_CXSMICON = 49;
inline constexpr int SM_CYSMICON = 50;
inline constexpr int SM_CXMAXIMIZED = 61;
inline constexpr int SM_CYMAXIMIZED = 62;
inline constexpr int SM_XVIRTUALSCREEN = 76;
inline constexpr int SM_YVIRTUALSCREEN = 77;
inline constexpr int SM_CXVIRTUALSCREEN = 78;
inline constexpr int SM_CYVIRTUALSCREEN = 79;

inline constexpr UINT SPI_GETWORKAREA = 0x30;
inline constexpr UINT SPI_GETMOUSESPEED = 0x70;

inline constexpr UINT WM_DISPLAYCHANGE = 0x007E;

/// The primary monitor comes first.
WINDOWS_API BOOL EnumDisplayMonitors(HDC context, const RECT* clip, MONITORENUMPROC procedure, LPARAM data);
WINDOWS_API BOOL GetMonitorInfoW(HMONITOR monitor, MONITORINFO* info);

WINDOWS_API int GetSystemMetrics(int index);
WINDOWS_API int GetSystemMetricsForDpi(int index, UINT dpi);
WINDOWS_API BOOL SystemParametersInfoW(UINT action, UINT parameter, void* value, UINT update);

/// The task bar is the strip that the primary monitor's work area leaves out. Answers 0 when there is none.
WINDOWS_API UINT_PTR SHAppBarMessage(DWORD message, APPBARDATA* data);

#pragma once

// Where windows are and whether they show. GUI thread only.
//
// A window that is created with a style, and with WS_VISIBLE or a size, is an X11 window when there is a display, and
// its handle is its X11 id. The id of any other X11 window, such as the host's or one of Qt's, is a valid handle too:
// it can be a parent and can be measured, moved and focused, but has no procedure. Titles and sizing frames belong to
// the window manager and lie outside a window's rectangle; the only frame inside it is the line of WS_BORDER.

#include <windows/Window.h>

inline constexpr DWORD WS_POPUP = 0x80000000;
inline constexpr DWORD WS_MINIMIZE = 0x20000000;
inline constexpr DWORD WS_VISIBLE = 0x10000000;
inline constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
inline constexpr DWORD WS_MAXIMIZE = 0x01000000;
inline constexpr DWORD WS_CAPTION = 0x00C00000;
inline constexpr DWORD WS_BORDER = 0x00800000;
inline constexpr DWORD WS_SYSMENU = 0x00080000;
inline constexpr DWORD WS_THICKFRAME = 0x00040000;
inline constexpr DWORD WS_TABSTOP = 0x00010000;
inline constexpr DWORD WS_OVERLAPPEDWINDOW = 0x00CF0000;

inline constexpr DWORD WS_EX_TOPMOST = 0x00000008;
inline constexpr DWORD WS_EX_TRANSPARENT = 0x00000020;
inline constexpr DWORD WS_EX_MDICHILD = 0x00000040;
inline constexpr DWORD WS_EX_TOOLWINDOW = 0x00000080;
inline constexpr DWORD WS_EX_CONTROLPARENT = 0x00010000;
inline constexpr DWORD WS_EX_LAYERED = 0x00080000;
inline constexpr DWORD WS_EX_NOACTIVATE = 0x08000000;

inline constexpr UINT CS_DBLCLKS = 0x0008;
inline constexpr UINT CS_OWNDC = 0x0020;

inline constexpr int CW_USEDEFAULT = INT32_MIN;

inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOWMINIMIZED = 2;
inline constexpr int SW_SHOWMAXIMIZED = 3;
inline constexpr int SW_SHOW = 5;
inline constexpr int SW_MINIMIZE = 6;
inline constexpr int SW_SHOWNA = 8;
inline constexpr int SW_RESTORE = 9;

inline constexpr UINT SWP_NOSIZE = 0x0001;
inline constexpr UINT SWP_NOMOVE = 0x0002;
inline constexpr UINT SWP_NOZORDER = 0x0004;
inline constexpr UINT SWP_NOACTIVATE = 0x0010;
inline constexpr UINT SWP_NOOWNERZORDER = 0x0200;
inline constexpr UINT SWP_DEFERERASE = 0x2000;

inline constexpr UINT WPF_SETMINPOSITION = 1;
inline constexpr UINT GA_ROOT = 2;
inline constexpr UINT GW_HWNDPREV = 3;

inline constexpr UINT WM_SIZE = 0x0005;
inline constexpr UINT WM_GETMINMAXINFO = 0x0024;
inline constexpr UINT WM_WINDOWPOSCHANGED = 0x0047;
inline constexpr UINT WM_NCCALCSIZE = 0x0083;
inline constexpr UINT WM_NCPAINT = 0x0085;

inline constexpr WPARAM SIZE_RESTORED = 0;
inline constexpr WPARAM SIZE_MINIMIZED = 1;
inline constexpr WPARAM SIZE_MAXIMIZED = 2;

inline constexpr LRESULT WVR_REDRAW = 0x0300;
inline constexpr LRESULT WVR_VALIDRECTS = 0x0400;

inline constexpr HWND HWND_TOP = nullptr;

struct WINDOWPLACEMENT {
    UINT length;
    UINT flags;
    UINT showCmd;
    POINT ptMinPosition;
    POINT ptMaxPosition;
    RECT rcNormalPosition;
};

struct WINDOWPOS {
    HWND hwnd;
    HWND hwndInsertAfter;
    int x;
    int y;
    int cx;
    int cy;
    UINT flags;
};

struct MINMAXINFO {
    POINT ptReserved;
    POINT ptMaxSize;
    POINT ptMaxPosition;
    POINT ptMinTrackSize;
    POINT ptMaxTrackSize;
};

/// Answers whether the window was visible before.
WINDOWS_API BOOL ShowWindow(HWND window, int command);
WINDOWS_API BOOL IsWindowVisible(HWND window);
WINDOWS_API BOOL IsZoomed(HWND window);
WINDOWS_API BOOL IsIconic(HWND window);

/// Of the places in the z-order there is only HWND_TOP.
WINDOWS_API BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags);
WINDOWS_API BOOL BringWindowToTop(HWND window);
WINDOWS_API BOOL GetWindowPlacement(HWND window, WINDOWPLACEMENT* placement);
WINDOWS_API BOOL SetWindowPlacement(HWND window, const WINDOWPLACEMENT* placement);

WINDOWS_API BOOL GetWindowRect(HWND window, RECT* rect);
WINDOWS_API BOOL GetClientRect(HWND window, RECT* rect);
WINDOWS_API BOOL ClientToScreen(HWND window, POINT* point);
WINDOWS_API BOOL ScreenToClient(HWND window, POINT* point);
WINDOWS_API BOOL AdjustWindowRectExForDpi(RECT* rect, DWORD style, BOOL hasMenu, DWORD exStyle, UINT dpi);

/// The parent of a child and the owner of a pop-up.
WINDOWS_API HWND GetParent(HWND window);
WINDOWS_API HWND SetParent(HWND window, HWND parent);
WINDOWS_API HWND GetAncestor(HWND window, UINT relation);
WINDOWS_API HWND GetWindow(HWND window, UINT relation);
WINDOWS_API HWND GetDesktopWindow();

/// The innermost window that takes input there.
WINDOWS_API HWND WindowFromPoint(POINT point);

/// Searches the calling thread's top-level windows; null matches everything.
WINDOWS_API HWND FindWindowW(LPCWSTR className, LPCWSTR title);

/// The child that was created with `id` in the place of its menu.
WINDOWS_API HWND GetDlgItem(HWND parent, int id);

WINDOWS_API BOOL SetWindowTextW(HWND window, LPCWSTR title);

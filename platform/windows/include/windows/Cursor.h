#pragma once

// The mouse pointer, and the stock cursors and icons. GUI thread only.

#include <windows/Errors.h>

inline LPCWSTR MAKEINTRESOURCEW(WORD id)
{
    return reinterpret_cast<LPCWSTR>(UINT_PTR{id});
}

#define IDC_ARROW MAKEINTRESOURCEW(32512)
#define IDC_IBEAM MAKEINTRESOURCEW(32513)
#define IDC_WAIT MAKEINTRESOURCEW(32514)
#define IDC_CROSS MAKEINTRESOURCEW(32515)
#define IDC_UPARROW MAKEINTRESOURCEW(32516)
#define IDC_SIZENWSE MAKEINTRESOURCEW(32642)
#define IDC_SIZENESW MAKEINTRESOURCEW(32643)
#define IDC_SIZEWE MAKEINTRESOURCEW(32644)
#define IDC_SIZENS MAKEINTRESOURCEW(32645)
#define IDC_SIZEALL MAKEINTRESOURCEW(32646)
#define IDC_NO MAKEINTRESOURCEW(32648)
#define IDC_HAND MAKEINTRESOURCEW(32649)
#define IDI_APPLICATION MAKEINTRESOURCEW(32512)

inline constexpr UINT WM_SETICON = 0x0080;
inline constexpr UINT IMAGE_ICON = 1;
inline constexpr UINT LR_DEFAULTCOLOR = 0;
inline constexpr WPARAM ICON_SMALL = 0;
inline constexpr WPARAM ICON_BIG = 1;

/// In screen pixels. Both fail without a display.
WINDOWS_API BOOL GetCursorPos(POINT* position);
WINDOWS_API BOOL SetCursorPos(int x, int y);

/// Counts up or down from 0 and answers the count. Below 0 the pointer is hidden, over every window.
WINDOWS_API int ShowCursor(BOOL show);

/// The pointer's shape over this layer's windows; null is none. Answers the shape before.
WINDOWS_API HCURSOR SetCursor(HCURSOR cursor);
WINDOWS_API HCURSOR GetCursor();

/// A shared library has no picture resources, so only the stock ones, of the null module, are found.
WINDOWS_API HCURSOR LoadCursorW(HINSTANCE module, LPCWSTR id);
WINDOWS_API HICON LoadIconW(HINSTANCE module, LPCWSTR id);
WINDOWS_API HANDLE LoadImageW(HINSTANCE module, LPCWSTR id, UINT type, int width, int height, UINT flags);

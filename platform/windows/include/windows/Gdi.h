#pragma once

// Painting, on bitmaps of 32 bits a pixel. Each window has one that keeps its contents. GUI thread only.

#include <windows/Errors.h>

using HGDIOBJ = void*;
using HBITMAP = struct BitmapHandle*;

/// 0x00BBGGRR
using COLORREF = DWORD;

inline constexpr UINT WM_PAINT = 0x000F;
inline constexpr UINT WM_ERASEBKGND = 0x0014;
inline constexpr UINT DIB_RGB_COLORS = 0;
inline constexpr DWORD BI_RGB = 0;
inline constexpr DWORD BI_BITFIELDS = 3;
inline constexpr DWORD SRCCOPY = 0x00CC0020;
inline constexpr DWORD ULW_ALPHA = 2;
inline constexpr COLORREF CLR_NONE = 0xFFFFFFFF;
inline constexpr int COLOR_WINDOW = 5;
inline constexpr int COLORONCOLOR = 3;
inline constexpr int HALFTONE = 4;
inline constexpr BYTE AC_SRC_OVER = 0;
inline constexpr BYTE AC_SRC_ALPHA = 1;

constexpr COLORREF RGB(BYTE red, BYTE green, BYTE blue)
{
    return COLORREF{red} | COLORREF{green} << 8 | COLORREF{blue} << 16;
}

struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
};

/// A negative height puts the top row first.
struct BITMAPINFOHEADER {
    DWORD biSize;
    LONG biWidth;
    LONG biHeight;
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
};

struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
};

/// The masks must be those of 0xAARRGGBB.
struct BITMAPV5HEADER : BITMAPINFO {
    DWORD bV5RedMask;
    DWORD bV5GreenMask;
    DWORD bV5BlueMask;
    DWORD bV5AlphaMask;
    DWORD bV5ColorSpace[17];
};

struct BLENDFUNCTION {
    BYTE BlendOp;
    BYTE BlendFlags;
    BYTE SourceConstantAlpha;
    BYTE AlphaFormat;
};

/// Null is the whole window. What needs painting is kept as one enclosing rectangle.
WINDOWS_API BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase);
WINDOWS_API BOOL UpdateWindow(HWND window);
WINDOWS_API HDC BeginPaint(HWND window, PAINTSTRUCT* paint);
WINDOWS_API BOOL EndPaint(HWND window, const PAINTSTRUCT* paint);

/// Shows the premultiplied bitmap of `source` in a window with WS_EX_LAYERED, which takes that size.
WINDOWS_API BOOL UpdateLayeredWindow(HWND window, HDC destination, const POINT* position, const SIZE* size, HDC source,
                                     const POINT* sourcePoint, COLORREF key, const BLENDFUNCTION* blend, DWORD flags);

/// Of the screen (null) only, to make compatible objects from; nothing can be drawn on it.
WINDOWS_API HDC GetDC(HWND window);
WINDOWS_API int ReleaseDC(HWND window, HDC context);
WINDOWS_API HDC CreateCompatibleDC(HDC context);
WINDOWS_API BOOL DeleteDC(HDC context);

WINDOWS_API HBITMAP CreateCompatibleBitmap(HDC context, int width, int height);
WINDOWS_API HBITMAP CreateDIBSection(HDC context, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section,
                                     DWORD offset);
WINDOWS_API HBRUSH CreateSolidBrush(COLORREF color);
WINDOWS_API BOOL DeleteObject(HGDIOBJ object);
WINDOWS_API COLORREF GetSysColor(int index);

/// Selects a bitmap, or none for null, and answers the one before.
WINDOWS_API HGDIOBJ SelectObject(HDC context, HGDIOBJ bitmap);

WINDOWS_API int GetClipBox(HDC context, RECT* box);
WINDOWS_API int FillRect(HDC context, const RECT* rect, HBRUSH brush);

/// HALFTONE averages the pixels that each new one covers; any other mode takes the nearest.
WINDOWS_API int SetStretchBltMode(HDC context, int mode);

/// In both, `sourceY` counts from the bottom row. What lies outside the source is not drawn.
WINDOWS_API int SetDIBitsToDevice(HDC context, int x, int y, DWORD width, DWORD height, int sourceX, int sourceY,
                                  UINT firstLine, UINT lines, const void* bits, const BITMAPINFO* info, UINT usage);
WINDOWS_API int StretchDIBits(HDC context, int x, int y, int width, int height, int sourceX, int sourceY,
                              int sourceWidth, int sourceHeight, const void* bits, const BITMAPINFO* info, UINT usage,
                              DWORD operation);

/// Drawing is never batched here, so there is nothing to wait for.
inline BOOL GdiFlush()
{
    return TRUE;
}

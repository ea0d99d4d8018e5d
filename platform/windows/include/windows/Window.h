#pragma once

// Window classes and windows. A window belongs to the thread that created it; other threads may post to it and ask
// whether it exists. Classes may be registered from any thread.

#include <windows/Messages.h>

using WNDPROC = LRESULT (*)(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

struct WNDCLASSW {
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCWSTR lpszMenuName;
    LPCWSTR lpszClassName;
};

/// What WM_NCCREATE and WM_CREATE point to.
struct CREATESTRUCTW {
    void* lpCreateParams;
    HINSTANCE hInstance;
    HMENU hMenu;
    HWND hwndParent;
    int cy;
    int cx;
    int y;
    int x;
    LONG style;
    LPCWSTR lpszName;
    LPCWSTR lpszClass;
    DWORD dwExStyle;
};

/// The parent of message-only windows.
#define HWND_MESSAGE (reinterpret_cast<HWND>(LONG_PTR{-3}))

inline constexpr DWORD WS_CHILD = 0x40000000;

inline constexpr int GWLP_WNDPROC = -4;
inline constexpr int GWLP_HINSTANCE = -6;
inline constexpr int GWL_STYLE = -16;
inline constexpr int GWL_EXSTYLE = -20;
inline constexpr int GWLP_USERDATA = -21;

/// A class's atom in the place of its name.
inline LPCWSTR MAKEINTATOM(ATOM atom)
{
    return reinterpret_cast<LPCWSTR>(UINT_PTR{atom});
}

/// Each module has class names of its own; where a class is looked up, a null module stands for any.
WINDOWS_API ATOM RegisterClassW(const WNDCLASSW* windowClass);
WINDOWS_API BOOL UnregisterClassW(LPCWSTR className, HINSTANCE module);

WINDOWS_API HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR title, DWORD style, int x, int y, int width,
                                 int height, HWND parent, HMENU menu, HINSTANCE module, void* creationData);

/// Also destroys the window's children and the windows that it owns, and drops its timers and queued messages.
WINDOWS_API BOOL DestroyWindow(HWND window);
WINDOWS_API BOOL IsWindow(HWND window);
WINDOWS_API LRESULT DefWindowProcW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

/// `index` is one of the GWL values or an offset into the window's extra bytes. Setting answers the old value.
WINDOWS_API LONG_PTR GetWindowLongPtrW(HWND window, int index);
WINDOWS_API LONG_PTR SetWindowLongPtrW(HWND window, int index, LONG_PTR value);

WINDOWS_API int GetClassNameW(HWND window, LPWSTR name, int size);
WINDOWS_API int GetWindowTextW(HWND window, LPWSTR title, int size);
WINDOWS_API int GetWindowTextLengthW(HWND window);

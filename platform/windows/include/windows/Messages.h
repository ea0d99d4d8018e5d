#pragma once

// Each thread's message queue and timers. Posting works from any thread; the rest acts on the calling thread's queue.

#include <windows/Errors.h>

inline constexpr UINT WM_NULL = 0x0000;
inline constexpr UINT WM_CREATE = 0x0001;
inline constexpr UINT WM_DESTROY = 0x0002;
inline constexpr UINT WM_CLOSE = 0x0010;
inline constexpr UINT WM_QUIT = 0x0012;
inline constexpr UINT WM_NCCREATE = 0x0081;
inline constexpr UINT WM_NCDESTROY = 0x0082;
inline constexpr UINT WM_COMMAND = 0x0111;
inline constexpr UINT WM_TIMER = 0x0113;
inline constexpr UINT WM_POWERBROADCAST = 0x0218;
inline constexpr UINT WM_DEVICECHANGE = 0x0219;
inline constexpr UINT WM_USER = 0x0400;

inline constexpr WPARAM PBT_APMSUSPEND = 4;
inline constexpr WPARAM PBT_APMRESUMESUSPEND = 7;

inline constexpr UINT PM_NOREMOVE = 0;
inline constexpr UINT PM_REMOVE = 1;

/// The shortest interval of a timer, in milliseconds.
inline constexpr UINT USER_TIMER_MINIMUM = 10;

struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
};

using TIMERPROC = void (*)(HWND window, UINT message, UINT_PTR id, DWORD time);

/// Waits for the next message: posted ones in their order, then the quit request, then timers that are due. Answers 0
/// for WM_QUIT and -1 for a window that does not exist. When the thread has a Qt application, Qt's events are served
/// meanwhile and the waiting is done in Qt's dispatcher.
WINDOWS_API BOOL GetMessageW(MSG* message, HWND window, UINT first, UINT last);

/// As `GetMessageW`, without waiting. Answers whether there was a message.
WINDOWS_API BOOL PeekMessageW(MSG* message, HWND window, UINT first, UINT last, UINT removal);
WINDOWS_API LRESULT DispatchMessageW(const MSG* message);

/// Calls the procedure of one of the calling thread's windows.
WINDOWS_API LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

/// Queues a message for a window's thread, or for the calling thread when the window is null.
WINDOWS_API BOOL PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
WINDOWS_API BOOL PostThreadMessageW(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam);
WINDOWS_API void PostQuitMessage(int exitCode);

/// Starts or restarts a periodic timer; periods that pass unserved give one WM_TIMER. A timer without a window gets a
/// new identifier unless `id` is that of a running one. Answers 0 on failure.
WINDOWS_API UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT intervalMs, TIMERPROC procedure);
WINDOWS_API BOOL KillTimer(HWND window, UINT_PTR id);

/// The milliseconds that the timers go by.
WINDOWS_API ULONGLONG GetTickCount64();

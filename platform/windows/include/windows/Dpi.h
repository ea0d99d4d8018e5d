#pragma once

// DPI awareness of threads and windows. X11 scales nobody's pixels, so every coordinate is physical whatever the
// awareness; that only decides which DPI is reported. Threads start out aware of the system DPI, and so are the windows
// of other programs and toolkits. The thread calls work on any thread, the rest on the GUI thread.

#include <windows/Errors.h>

using DPI_AWARENESS_CONTEXT = struct DpiContextHandle*;

#define DPI_AWARENESS_CONTEXT_UNAWARE (reinterpret_cast<DPI_AWARENESS_CONTEXT>(LONG_PTR{-1}))
#define DPI_AWARENESS_CONTEXT_SYSTEM_AWARE (reinterpret_cast<DPI_AWARENESS_CONTEXT>(LONG_PTR{-2}))
#define DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE (reinterpret_cast<DPI_AWARENESS_CONTEXT>(LONG_PTR{-3}))
#define DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2 (reinterpret_cast<DPI_AWARENESS_CONTEXT>(LONG_PTR{-4}))
#define DPI_AWARENESS_CONTEXT_UNAWARE_GDISCALED (reinterpret_cast<DPI_AWARENESS_CONTEXT>(LONG_PTR{-5}))

enum DPI_AWARENESS {
    DPI_AWARENESS_INVALID = -1,
    DPI_AWARENESS_UNAWARE = 0,
    DPI_AWARENESS_SYSTEM_AWARE = 1,
    DPI_AWARENESS_PER_MONITOR_AWARE = 2,
};

enum DPI_HOSTING_BEHAVIOR {
    DPI_HOSTING_BEHAVIOR_INVALID = -1,
    DPI_HOSTING_BEHAVIOR_DEFAULT = 0,
    DPI_HOSTING_BEHAVIOR_MIXED = 1,
};

inline constexpr UINT USER_DEFAULT_SCREEN_DPI = 96;

inline constexpr UINT WM_DPICHANGED = 0x02E0;
inline constexpr UINT WM_DPICHANGED_AFTERPARENT = 0x02E3;

/// The setters answer the value before, or null and DPI_HOSTING_BEHAVIOR_INVALID for a value that is none.
WINDOWS_API DPI_AWARENESS_CONTEXT GetThreadDpiAwarenessContext();
WINDOWS_API DPI_AWARENESS_CONTEXT SetThreadDpiAwarenessContext(DPI_AWARENESS_CONTEXT context);
WINDOWS_API DPI_HOSTING_BEHAVIOR GetThreadDpiHostingBehavior();
WINDOWS_API DPI_HOSTING_BEHAVIOR SetThreadDpiHostingBehavior(DPI_HOSTING_BEHAVIOR behavior);

WINDOWS_API BOOL AreDpiAwarenessContextsEqual(DPI_AWARENESS_CONTEXT a, DPI_AWARENESS_CONTEXT b);
WINDOWS_API DPI_AWARENESS GetAwarenessFromDpiAwarenessContext(DPI_AWARENESS_CONTEXT context);

/// A window takes both from its thread when it is created; a child has its parent's context unless that allows mixed
/// hosting. Null, DPI_HOSTING_BEHAVIOR_INVALID and 0 stand for no such window.
WINDOWS_API DPI_AWARENESS_CONTEXT GetWindowDpiAwarenessContext(HWND window);
WINDOWS_API DPI_HOSTING_BEHAVIOR GetWindowDpiHostingBehavior(HWND window);
WINDOWS_API UINT GetDpiForWindow(HWND window);

/// The desktop's `Xft.dpi`, by which Qt scales too; 96 without one, and for an unaware thread.
WINDOWS_API UINT GetDpiForSystem();

/// Frames always follow their window's DPI here. Answers whether the window is aware per monitor.
WINDOWS_API BOOL EnableNonClientDpiScaling(HWND window);

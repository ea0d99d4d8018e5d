#pragma once

// What the window table and the parts of the screen back end ask of each other. GUI thread only.

#include "screen/Rects.h"
#include "window/WindowTable.h"

#include <windows/Placement.h>
#include <windows/SimulatedMonitors.h>

namespace windows {

using WindowPointer = std::shared_ptr<WindowRecord>;

/// One of this thread's windows, or a fresh look at somebody else's X11 window.
WindowPointer findAnyWindow(HWND window);

inline bool isChild(const WindowRecord& window)
{
    return (window.style & WS_CHILD) != 0;
}

/// A window without a style only receives messages. It may belong to any thread, so the back end leaves it alone.
inline bool isOnDesktop(const WindowRecord& window)
{
    return window.style != 0 && window.parent != HWND_MESSAGE;
}

inline RECT clientRectOf(const WindowRecord& window)
{
    const RECT inside = inflated(window.screen.rect, -window.screen.border);
    return {0, 0, std::max(widthOf(inside), 0), std::max(heightOf(inside), 0)};
}

// The stages of a window's life.

/// Gives the window its place, its DPI awareness and, when it can show, its surface. Answers its handle.
HWND enterScreen(WindowRecord& window, const CREATESTRUCTW& request);

/// Between WM_NCCREATE and WM_CREATE.
void measureFrame(WindowRecord& window);

/// After WM_CREATE.
void showNewWindow(WindowRecord& window);
void leaveScreen(WindowRecord& window);

/// The default handling of the messages about geometry, painting and input.
LRESULT defaultScreenProc(WindowRecord& window, UINT message, WPARAM wParam, LPARAM lParam);

// Placement

/// Takes a rectangle that the X11 window has already, and tells the window.
void adoptRect(WindowRecord& window, const RECT& rect, UINT flags);

/// Moves the window as far as its size limits allow, and tells it.
void moveWindow(WindowRecord& window, RECT rect, UINT flags);

int borderOf(DWORD style, UINT dpi);
std::uint64_t nextZOrder();

// Monitors and DPI

std::vector<Monitor> currentMonitors();

/// The one that shows most of the rectangle, else the primary one; all zero without any.
Monitor monitorOf(const RECT& rect);

UINT systemDpi();
UINT dpiOf(const WindowRecord& window);

/// Sends WM_DPICHANGED when a window that cares has come onto a monitor of another DPI.
void followMonitorDpi(WindowRecord& window);
void announceDisplayChange();

// Painting

void invalidate(WindowRecord& window, const RECT& area, bool erase);
bool needsPainting(const WindowRecord& window);

} // namespace windows

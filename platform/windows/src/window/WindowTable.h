#pragma once

// The windows of the process, by handle. The table may be used from any thread.

#include "screen/ScreenState.h"
#include "window/MessageQueue.h"
#include "window/WindowClass.h"

namespace windows {

/// All that is known of one window. Other threads than its own may use `handle` and `queue` only. Whoever calls the
/// procedure holds the record by `shared_ptr`, because the procedure may destroy the window.
struct WindowRecord {
    enum class Stage { Alive, BeingDestroyed, Destroyed };

    HWND handle = nullptr;
    std::shared_ptr<MessageQueue> queue;

    std::shared_ptr<const WindowClass> windowClass; ///< Null once destroyed.
    WNDPROC procedure = nullptr;
    HINSTANCE module = nullptr;
    HWND parent = nullptr; ///< With WS_CHILD the parent, else the owner; HWND_MESSAGE for a message-only window.
    HMENU menu = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    WideString title;
    LONG_PTR userData = 0;
    std::vector<std::byte> extraBytes;
    Stage stage = Stage::Alive;
    ScreenState screen;

    LRESULT send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const
    {
        return stage != Stage::Destroyed ? procedure(handle, message, wParam, lParam) : 0;
    }
};

/// A handle above 2^32, which no X11 window can have. None is given out twice.
HWND newHiddenHandle();

void addWindow(std::shared_ptr<WindowRecord> window);
void removeWindow(HWND window);

/// Null, with the last error set, when there is no such window.
std::shared_ptr<WindowRecord> findWindow(HWND window);

/// As `findWindow`, but also null for another thread's window.
std::shared_ptr<WindowRecord> findOwnWindow(HWND window);

/// The calling thread's windows, oldest first.
std::vector<std::shared_ptr<WindowRecord>> ownWindows();

} // namespace windows

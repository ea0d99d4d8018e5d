#pragma once

#include <support/Desktop.h>
#include <windows/Types.h>

#include <functional>

struct xcb_connection_t;

namespace support {

/// Runs what is in the queue, as a host's loop would.
void runPendingMessages();

/// Runs the message loop until the condition holds. False when it has not after 20 seconds.
bool runUntil(const std::function<bool()>& condition);

/// Another program on the test's display, with a connection of its own. Main thread only.
class Desk {
public:
    Desk();
    ~Desk();
    Desk(const Desk&) = delete;
    Desk& operator=(const Desk&) = delete;

    /// A mapped window that listens for key presses; top-level without a parent.
    HWND makeWindow(const RECT& rect, HWND parent = nullptr);
    void destroyWindow(HWND window);

    /// 0xAARRGGBB in a translucent window.
    std::uint32_t pixelIn(HWND window, int x, int y);

    /// Waits until the server has done all that was asked.
    void synchronise();

    xcb_connection_t* const connection;
    const std::uint32_t root;
};

} // namespace support

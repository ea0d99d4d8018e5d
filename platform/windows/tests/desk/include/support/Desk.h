#pragma once

#include <windows/Types.h>

#include <functional>
#include <string>

struct xcb_connection_t;

namespace support {

/// Runs what is in the queue, as a host's loop would.
void runPendingMessages();

/// Runs the message loop until the condition holds. False when it has not after 20 seconds.
bool runUntil(const std::function<bool()>& condition);

/// Real input, by the commands of xdotool.
void perform(const std::string& commands);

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

    /// 0xRRGGBB on the screen.
    std::uint32_t pixelAt(int x, int y);

    /// 0xAARRGGBB in a translucent window.
    std::uint32_t pixelIn(HWND window, int x, int y);

    /// Waits until the server has done all that was asked.
    void synchronise();

    xcb_connection_t* const connection;
    const std::uint32_t root;
};

} // namespace support

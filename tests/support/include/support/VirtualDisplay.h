#pragma once

#include <sys/types.h>

namespace support {

/// An X server without a screen (Xvfb, 2560 x 1440 at 96 DPI, OpenGL by Mesa) that DISPLAY names for as long as this
/// object lives. Main thread only.
class VirtualDisplay {
public:
    VirtualDisplay();
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

private:
    pid_t server;
};

} // namespace support

#pragma once

#include <windows/Types.h>

#include <vector>

namespace windows {

struct Monitor {
    RECT area;
    RECT workArea;
    UINT dpi = 96;
};

/// For tests: while it lives, these are the monitors, with or without a display. The first is the primary one and gives
/// the system DPI. One at a time; GUI thread only.
class WINDOWS_API SimulatedMonitors {
public:
    explicit SimulatedMonitors(std::vector<Monitor> monitors);
    ~SimulatedMonitors();
    SimulatedMonitors(const SimulatedMonitors&) = delete;
    SimulatedMonitors& operator=(const SimulatedMonitors&) = delete;

    /// Tells the windows of the new arrangement, and of their new DPI, before it returns.
    void change(std::vector<Monitor> monitors);
};

} // namespace windows

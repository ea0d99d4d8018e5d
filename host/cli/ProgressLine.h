#pragma once

#include <chrono>

namespace host::cli {

/// Shows on a terminal how far a render has come once it has taken a while, and clears the line at its end. Main thread
/// only.
class ProgressLine {
public:
    ProgressLine() = default;
    ~ProgressLine();
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    void show(double doneSeconds, double totalSeconds);

private:
    static constexpr std::chrono::milliseconds interval{500};

    std::chrono::steady_clock::time_point due = std::chrono::steady_clock::now() + interval;
    bool shown = false;
};

} // namespace host::cli

/*
 * Redraws a single terminal line in place, at most once per interval, and erases it on destruction
 * if it was ever drawn.
 */
#include "ProgressLine.h"

#include <algorithm>
#include <cstdio>
#include <unistd.h>

namespace host::cli {

ProgressLine::~ProgressLine()
{
    if (shown) {
        std::fputs("\r\033[K", stdout);
        std::fflush(stdout);
    }
}

void ProgressLine::show(double doneSeconds, double totalSeconds)
{
    const auto now = std::chrono::steady_clock::now();
    if (now < due || isatty(STDOUT_FILENO) == 0)
        return;
    due = now + interval;
    shown = true;
    // The cap holds the share at 100% should the time done pass the total.
    std::printf("\rRendering: %.0f s, %.0f%%", doneSeconds, std::min(100.0 * doneSeconds / totalSeconds, 100.0));
    std::fflush(stdout);
}

} // namespace host::cli

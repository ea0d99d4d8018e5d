#include "Interruption.h"

#include <atomic>
#include <csignal>

namespace host::cli {

namespace {

std::atomic<bool> interrupted = false;

} // namespace

void catchInterruptions()
{
    // Without SA_RESTART, so that a read from a pipe ends too.
    struct sigaction action {};
    action.sa_handler = [](int) { interrupted = true; };
    for (const int number : {SIGINT, SIGTERM, SIGHUP})
        sigaction(number, &action, nullptr);
    for (const int number : {SIGPIPE, SIGXFSZ})
        std::signal(number, SIG_IGN);
}

bool wasInterrupted() noexcept
{
    return interrupted;
}

} // namespace host::cli

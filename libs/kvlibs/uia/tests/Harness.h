#pragma once

#include <uia/AppModule.h>
#include <uia/Application.h>
#include <windows/Messages.h>

#include <functional>
#include <vector>

namespace KV::UIA {

struct TestModule : AppModule {
    bool start() override { return true; }
    void stop(bool) override {}
};

/// Runs what is in the queue, as a host's loop would.
inline void runPendingMessages()
{
    for (MSG message{}; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);)
        DispatchMessageW(&message);
}

} // namespace KV::UIA

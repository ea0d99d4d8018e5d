#pragma once

// The main thread's message loop, on which a plug-in's timers, posted calls and windows depend. Main thread only.

#include <chrono>
#include <cstdint>
#include <functional>

namespace host {

/// Calls a function from the message loop again and again, for as long as it lives.
class Timer {
public:
    Timer(std::chrono::milliseconds period, std::function<void()> call);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

private:
    std::function<void()> call;
    std::uintptr_t id;
};

/// Dispatches the messages that are there now, without waiting.
void dispatchPendingMessages();

/// Runs the loop until `done`, which is asked after every message and at least every 10 ms. False when the time is up
/// first, or a quit message comes.
bool runMessagesUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = std::chrono::seconds(60));

} // namespace host

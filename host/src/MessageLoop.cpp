/*
 * Runs timers and the calling thread's message queue. A Timer's call is made only while messages
 * are being dispatched, by one of the two loops here or by another.
 */
#include <host/MessageLoop.h>

#include <windows/Messages.h>

#include <map>

namespace host {

namespace {

constexpr std::chrono::milliseconds pollPeriod{USER_TIMER_MINIMUM};

// The timer callback receives just an id, so this finds the call that belongs to it. There is no
// lock: timers are created, served and destroyed on one thread.
std::map<UINT_PTR, std::function<void()>*>& runningTimers()
{
    static std::map<UINT_PTR, std::function<void()>*> timers;
    return timers;
}

void onTimer(HWND /*window*/, UINT /*message*/, UINT_PTR id, DWORD /*time*/)
{
    // An id whose Timer is gone is ignored.
    if (const auto timer = runningTimers().find(id); timer != runningTimers().end())
        (*timer->second)();
}

} // namespace

Timer::Timer(std::chrono::milliseconds period, std::function<void()> call)
    : call(std::move(call)), id(SetTimer(nullptr, 0, static_cast<UINT>(period.count()), onTimer))
{
    // Stores the address of the member, not of the moved-from argument, so a Timer must stay where
    // it was built.
    runningTimers()[id] = &this->call;
}

Timer::~Timer()
{
    KillTimer(nullptr, id);
    runningTimers().erase(id);
}

void dispatchPendingMessages()
{
    // On a slow machine timers can fall due as fast as they are served.
    constexpr int mostAtOnce = 256;
    MSG message{};
    for (int count = 0; count < mostAtOnce && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE); ++count)
        DispatchMessageW(&message);
}

bool runMessagesUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout)
{
    const auto start = std::chrono::steady_clock::now();
    // GetMessageW sleeps until a message comes; this timer wakes it, so that done and the timeout
    // are checked again in a silent queue.
    const Timer wakeUp(pollPeriod, [] {});
    MSG message{};
    while (!done()) {
        const auto elapsed = std::chrono::floor<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        // GetMessageW gives 0 for WM_QUIT and -1 for an error; both end the wait like a timeout.
        if (elapsed >= timeout || GetMessageW(&message, nullptr, 0, 0) <= 0)
            return false;
        DispatchMessageW(&message);
    }
    return true;
}

} // namespace host

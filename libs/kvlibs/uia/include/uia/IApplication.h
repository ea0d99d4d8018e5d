#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace KV::UIA {

class AppModule;

using TimerHandle = std::uint64_t;

/// The application object as its module sees it. GUI thread only, except for `executeAsync`.
class IApplication {
public:
    virtual ~IApplication() = default;

    virtual void setAppModule(AppModule* module) = 0;

    /// The message loop of a stand-alone application. In a plug-in the host runs the loop.
    virtual int run() = 0;

    virtual bool init() = 0;
    virtual void exit(bool wasInitialised) = 0;
    virtual bool quit() = 0;

    /// Runs `call` later on the GUI thread. Any thread but the audio thread: it locks and allocates.
    virtual void executeAsync(std::function<void()> call) = 0;

    /// The base tick of the event timers. Setting it has no effect while a timer runs.
    virtual void setTimerInterval(int milliseconds) = 0;
    virtual int getTimerInterval() const = 0;

    /// Runs `call` once after `delay`, unless it is cancelled or the application ends first.
    virtual TimerHandle executeAfter(std::chrono::microseconds delay, std::function<void()> call) = 0;
    virtual void cancelTimer(TimerHandle handle) = 0;
};

} // namespace KV::UIA

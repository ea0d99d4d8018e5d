#pragma once

#include <uia/AbstractEventTimerManagerOsBridge.h>
#include <windows/Dpi.h>

namespace KV::UIA {

class EventTimerManager;

/// Ticks a timer service from a thread timer.
class EventTimerManagerWinBridge final : public AbstractEventTimerManagerOsBridge {
public:
    explicit EventTimerManagerWinBridge(EventTimerManager& owner) : owner(owner) {}
    ~EventTimerManagerWinBridge() override { stop(); }

    void start(int intervalMs) override;
    void stop() override;
    void captureDpiContext() override { capturedDpiContext = GetThreadDpiAwarenessContext(); }

private:
    static void CALLBACK timerProc(HWND, UINT, UINT_PTR id, DWORD);

    /// The bridges that run, chained through `nextRunning`. A plain pointer needs no destructor, so a module that is
    /// destroyed while the library unloads can still stop its bridge.
    static inline EventTimerManagerWinBridge* firstRunning = nullptr;

    EventTimerManager& owner;
    DPI_AWARENESS_CONTEXT capturedDpiContext = nullptr;
    UINT_PTR timerId = 0;
    EventTimerManagerWinBridge* nextRunning = nullptr;
};

} // namespace KV::UIA

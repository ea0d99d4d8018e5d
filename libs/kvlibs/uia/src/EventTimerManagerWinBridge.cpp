#include "EventTimerManagerWinBridge.h"

#include <uia/DpiAwareness.h>
#include <uia/EventTimerManager.h>
#include <windows/Messages.h>

#include <utility>

namespace KV::UIA {

void EventTimerManagerWinBridge::start(int intervalMs)
{
    if (timerId != 0)
        return;
    // Asking for a particular number could take over a thread timer of the host.
    timerId = SetTimer(nullptr, 0, static_cast<UINT>(intervalMs), timerProc);
    if (timerId != 0)
        nextRunning = std::exchange(firstRunning, this);
}

void EventTimerManagerWinBridge::stop()
{
    if (timerId == 0)
        return;
    KillTimer(nullptr, std::exchange(timerId, 0));
    EventTimerManagerWinBridge** link = &firstRunning;
    while (*link != this)
        link = &(*link)->nextRunning;
    *link = nextRunning;
}

void EventTimerManagerWinBridge::timerProc(HWND, UINT, UINT_PTR id, DWORD)
{
    EventTimerManagerWinBridge* bridge = firstRunning;
    while (bridge && bridge->timerId != id)
        bridge = bridge->nextRunning;
    if (!bridge)
        return;
    const ScopedDpiContext context(bridge->capturedDpiContext);
    bridge->owner.tickAll();
}

} // namespace KV::UIA

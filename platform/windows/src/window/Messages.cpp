/*
 * Implements the Windows message calls on top of the message queues and the window table. Getting
 * and peeking read the calling thread's queue, and dispatching hands the message straight to the
 * window's record. Posting goes to the queue kept in the record, which is that of the thread that
 * created the window, and wakes that thread.
 */
#include <windows/Messages.h>

#include "Failure.h"
#include "window/WindowTable.h"

#include <algorithm>
#include <limits>

using namespace windows;

namespace {

/// Null stands for the thread itself.
bool isOwnTarget(HWND window)
{
    return !window || findOwnWindow(window);
}

} // namespace

BOOL GetMessageW(MSG* message, HWND window, UINT first, UINT last)
{
    if (!isOwnTarget(window))
        return -1;
    *message = MessageQueue::current()->get({window, first, last});
    // Zero for WM_QUIT ends the usual loop. The -1 above counts as true too, so a loop has to test
    // for it separately.
    return message->message != WM_QUIT;
}

BOOL PeekMessageW(MSG* message, HWND window, UINT first, UINT last, UINT removal)
{
    if (!isOwnTarget(window))
        return FALSE;
    // Only the PM_REMOVE bit matters; the other flags have no effect.
    const std::optional<MSG> found = MessageQueue::current()->peek({window, first, last}, removal & PM_REMOVE);
    if (found)
        *message = *found;
    return found.has_value();
}

LRESULT DispatchMessageW(const MSG* message)
{
    if (message->message == WM_TIMER && message->lParam != 0) {
        // Not the address in the message: the timer may have been killed since, or the message posted by anyone.
        if (const TIMERPROC procedure = MessageQueue::current()->timers().procedureOf(message->hwnd, message->wParam))
            procedure(message->hwnd, WM_TIMER, message->wParam, message->time);
        return 0;
    }
    return message->hwnd ? SendMessageW(message->hwnd, message->message, message->wParam, message->lParam) : 0;
}

LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const auto record = findOwnWindow(window);
    return record ? record->send(message, wParam, lParam) : 0;
}

BOOL PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // A null window means the calling thread's own queue, while a handle that finds no record is
    // refused.
    const auto record = window ? findWindow(window) : nullptr;
    if (window && !record)
        return FALSE;
    (record ? record->queue : MessageQueue::current())->post(window, message, wParam, lParam);
    return TRUE;
}

BOOL PostThreadMessageW(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam)
{
    const auto queue = MessageQueue::ofThread(threadId);
    if (!queue)
        return failWith(ERROR_INVALID_THREAD_ID);
    queue->post(nullptr, message, wParam, lParam);
    return TRUE;
}

void PostQuitMessage(int exitCode)
{
    MessageQueue::current()->requestQuit(exitCode);
}

UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT intervalMs, TIMERPROC procedure)
{
    if (!isOwnTarget(window))
        return 0;
    // An interval of 0 is raised to the minimum, which also keeps TimerList::dueMessage from
    // dividing by zero.
    const Milliseconds interval(std::clamp<UINT>(intervalMs, USER_TIMER_MINIMUM, std::numeric_limits<int>::max()));
    // A window's timer may be number 0, which must not read as failure.
    return std::max<UINT_PTR>(MessageQueue::current()->setTimer(window, id, interval, procedure), 1);
}

BOOL KillTimer(HWND window, UINT_PTR id)
{
    // The window and the number must both match, so a thread's timer is killed with a null window.
    return MessageQueue::current()->timers().kill(window, id) ? TRUE : failWith(ERROR_INVALID_PARAMETER);
}

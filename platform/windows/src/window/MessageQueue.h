#pragma once

#include "Descriptor.h"
#include "window/TimerList.h"

#include <deque>
#include <functional>
#include <memory>
#include <mutex>

namespace windows {

/// Something outside the process that a thread's message loop also listens to, such as the display.
class EventSource {
public:
    virtual ~EventSource() = default;

    /// Becomes readable when there is something to pump.
    virtual int descriptor() const = 0;

    /// Turns all that has arrived into messages, without waiting. Called before every look at the queue, and last
    /// before the thread sleeps. It may run window procedures, and so be re-entered.
    virtual void pump() = 0;

    /// Input, or a message that is made on demand like WM_PAINT: it comes after the posted ones and before the timers.
    virtual std::optional<MSG> idleMessage(const MessageFilter&, bool /*remove*/) { return std::nullopt; }
};

/// One thread's messages and timers. `post`, `call` and the static functions may be called from any thread, the rest
/// only from the queue's own.
class MessageQueue {
public:
    /// The calling thread's, made on first use.
    static const std::shared_ptr<MessageQueue>& current();

    /// Null when that thread has none.
    static std::shared_ptr<MessageQueue> ofThread(DWORD threadId);
    static void wakeAll();

    MessageQueue();

    void post(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    /// Runs a function on the queue's thread, inside its next look at the queue.
    void call(std::function<void()> function);

    void requestQuit(int exitCode);
    UINT_PTR setTimer(HWND window, UINT_PTR id, Milliseconds interval, TIMERPROC procedure);
    TimerList& timers() { return timerList; }

    /// Drops the messages and timers of a window that is gone.
    void forget(HWND window);

    void addSource(std::shared_ptr<EventSource> source);
    void removeSource(const EventSource& source);

    std::optional<MSG> peek(const MessageFilter& filter, bool remove);
    MSG get(const MessageFilter& filter);

    /// Ends the wait, for something that has become due.
    void wake();

private:
    void runCalls();
    std::optional<MSG> next(const MessageFilter& filter, bool remove);
    std::optional<MSG> postedMessage(const MessageFilter& filter, bool remove);
    void wait(const MessageFilter& filter);

    const Descriptor wakeUp;

    std::mutex mutex; ///< Guards `posted` and `calls`.
    std::deque<MSG> posted;
    std::deque<std::function<void()>> calls;

    std::optional<int> quitCode;
    TimerList timerList;
    std::vector<std::shared_ptr<EventSource>> sources;
};

} // namespace windows

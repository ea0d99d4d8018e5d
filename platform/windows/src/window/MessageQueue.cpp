/*
 * Keeps a queue for each thread that asks for one and decides what its message loop gets next.
 * Other threads add messages and functions under the queue's mutex and write to an eventfd, which
 * ends the owner's wait. A look at the queue clears the eventfd, runs the waiting functions and
 * pumps the sources. It then answers the first match among posted messages, the quit request, the
 * sources' idle messages and the due timers. `get` alternates such looks with waits until one
 * yields a message.
 */
#include "window/MessageQueue.h"

#include "Immortal.h"
#include "window/Waiting.h"

#include <windows/Process.h>

#include <pthread.h>
#include <sys/eventfd.h>

#include <algorithm>
#include <map>

namespace windows {
namespace {

/// Holds each thread's queue until the thread ends. A `thread_local` owner would not do: the main thread's is
/// destroyed before the static objects that still have windows to destroy.
class QueueTable {
public:
    QueueTable()
    {
        // Runs at the end of a thread whose value is set, so only for one that made a queue.
        // Returning from main runs no key destructors, which keeps the main thread's queue through
        // static destruction.
        pthread_key_create(&ownQueue, [](void*) { immortal<QueueTable>().dropOwn(); });
    }

    const std::shared_ptr<MessageQueue>& own()
    {
        if (const void* known = pthread_getspecific(ownQueue))
            return *static_cast<const std::shared_ptr<MessageQueue>*>(known);
        const std::lock_guard lock(mutex);
        const auto& queue = queues[GetCurrentThreadId()] = std::make_shared<MessageQueue>();
        // The address stays valid while other threads come and go, because a map doesn't move its
        // elements.
        pthread_setspecific(ownQueue, &queue);
        return queue;
    }

    std::map<DWORD, std::shared_ptr<MessageQueue>> all()
    {
        // The copy shares ownership, so a caller can use the queues without the lock even if a
        // thread ends meanwhile.
        const std::lock_guard lock(mutex);
        return queues;
    }

private:
    void dropOwn()
    {
        std::unique_lock lock(mutex);
        // Takes the entry out under the lock but destroys it after unlocking, so that whatever the
        // queue's sources and functions do as they are destroyed may use the table again.
        const auto dropped = queues.extract(GetCurrentThreadId());
        lock.unlock();
    }

    pthread_key_t ownQueue{};
    std::mutex mutex;
    std::map<DWORD, std::shared_ptr<MessageQueue>> queues;
};

MSG stamped(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return {window, message, wParam, lParam, static_cast<DWORD>(tickTime().count()), {}};
}

} // namespace

const std::shared_ptr<MessageQueue>& MessageQueue::current()
{
    return immortal<QueueTable>().own();
}

std::shared_ptr<MessageQueue> MessageQueue::ofThread(DWORD threadId)
{
    // An unknown thread adds a null entry to the temporary copy, not to the table.
    return immortal<QueueTable>().all()[threadId];
}

void MessageQueue::wakeAll()
{
    for (const auto& entry : immortal<QueueTable>().all())
        entry.second->wake();
}

MessageQueue::MessageQueue() : wakeUp(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

void MessageQueue::post(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const std::lock_guard lock(mutex);
    posted.push_back(stamped(window, message, wParam, lParam));
    wake();
}

void MessageQueue::call(std::function<void()> function)
{
    const std::lock_guard lock(mutex);
    calls.push_back(std::move(function));
    wake();
}

// These two wake their own thread because they may be called from a Qt handler, inside the wait.

void MessageQueue::requestQuit(int exitCode)
{
    quitCode = exitCode;
    wake();
}

UINT_PTR MessageQueue::setTimer(HWND window, UINT_PTR id, Milliseconds interval, TIMERPROC procedure)
{
    wake();
    return timerList.set(window, id, interval, procedure);
}

void MessageQueue::forget(HWND window)
{
    timerList.killAllOf(window);
    const std::lock_guard lock(mutex);
    std::erase_if(posted, [&](const MSG& message) { return message.hwnd == window; });
}

void MessageQueue::addSource(std::shared_ptr<EventSource> source)
{
    sources.push_back(std::move(source));
    wake();
}

void MessageQueue::removeSource(const EventSource& source)
{
    std::erase_if(sources, [&](const auto& held) { return held.get() == &source; });
}

std::optional<MSG> MessageQueue::peek(const MessageFilter& filter, bool remove)
{
    // On Windows Qt's events take their turn in this queue, so a busy queue must not starve them.
    if (filter.isOpen())
        servePendingQtEvents();

    // Whatever arrives from here on leaves the descriptor readable for the wait.
    eventfd_t wakeUps = 0;
    eventfd_read(wakeUp.get(), &wakeUps);
    runCalls();
    // Walks a copy, because a pump may run window procedures that add or remove sources. The copy
    // also keeps a removed source alive until its pump returns.
    for (const auto& source : std::vector(sources))
        source->pump();
    return next(filter, remove);
}

MSG MessageQueue::get(const MessageFilter& filter)
{
    for (;;) {
        if (const std::optional<MSG> message = peek(filter, true))
            return *message;
        wait(filter);
    }
}

void MessageQueue::wake()
{
    eventfd_write(wakeUp.get(), 1);
}

void MessageQueue::runCalls()
{
    std::unique_lock lock(mutex);
    while (!calls.empty()) {
        // Taken out before it runs, so that a nested look doesn't run it again, and run without
        // the lock, so that it may post or call itself. Functions added meanwhile still run in
        // this loop.
        const std::function<void()> function = std::move(calls.front());
        calls.pop_front();
        lock.unlock();
        function();
        lock.lock();
    }
}

std::optional<MSG> MessageQueue::next(const MessageFilter& filter, bool remove)
{
    if (const std::optional<MSG> message = postedMessage(filter, remove))
        return message;
    // Three messages posted before or after the request still come first, if the filter accepts
    // them. The quit message itself passes whatever the filter, and a look without removal leaves
    // it pending.
    if (quitCode) {
        const MSG quit = stamped(nullptr, WM_QUIT, static_cast<WPARAM>(*quitCode), 0);
        if (remove)
            quitCode.reset();
        return quit;
    }
    for (const auto& source : sources) {
        if (const std::optional<MSG> message = source->idleMessage(filter, remove))
            return message;
    }
    return timerList.dueMessage(filter, remove);
}

std::optional<MSG> MessageQueue::postedMessage(const MessageFilter& filter, bool remove)
{
    const std::lock_guard lock(mutex);
    const auto found =
        std::ranges::find_if(posted, [&](const MSG& message) { return filter.accepts(message.hwnd, message.message); });
    if (found == posted.end())
        return std::nullopt;
    const MSG message = *found;
    if (remove)
        posted.erase(found);
    return message;
}

void MessageQueue::wait(const MessageFilter& filter)
{
    std::vector<int> descriptors{wakeUp.get()};
    for (const auto& source : sources)
        descriptors.push_back(source->descriptor());
    // Uses the filter of the look: a due timer that the look rejects would otherwise end each wait
    // at once and make `get` spin.
    const std::optional<Milliseconds> due = timerList.nextDueTime(filter);
    waitForInput(descriptors, due ? sleepUntil(*due) : std::nullopt);
}

} // namespace windows

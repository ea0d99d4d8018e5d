/*
 * Keeps one process-wide list of window records behind a mutex, appended to as windows come and
 * erased by handle as they go. Lookups return shared ownership, so a record found here stays
 * usable after its window has been taken off the list.
 */
#include "window/WindowTable.h"

#include "Failure.h"
#include "Immortal.h"

#include <algorithm>
#include <atomic>

namespace windows {
namespace {

struct Table {
    std::mutex mutex;
    std::vector<std::shared_ptr<WindowRecord>> windows;
};

} // namespace

HWND newHiddenHandle()
{
    // The counter is raised before use, so the first handle is 2^32 + 1, and the atomic gives
    // threads that ask at once different values.
    static std::atomic<UINT_PTR> last{UINT_PTR{1} << 32};
    return reinterpret_cast<HWND>(++last);
}

void addWindow(std::shared_ptr<WindowRecord> window)
{
    auto& table = immortal<Table>();
    const std::lock_guard lock(table.mutex);
    table.windows.push_back(std::move(window));
}

void removeWindow(HWND window)
{
    auto& table = immortal<Table>();
    const std::lock_guard lock(table.mutex);
    std::erase_if(table.windows, [&](const auto& record) { return record->handle == window; });
}

std::shared_ptr<WindowRecord> findWindow(HWND window)
{
    auto& table = immortal<Table>();
    const std::lock_guard lock(table.mutex);
    const auto found = std::ranges::find(table.windows, window, &WindowRecord::handle);
    return found != table.windows.end() ? *found : failWith<std::nullptr_t>(ERROR_INVALID_WINDOW_HANDLE);
}

std::shared_ptr<WindowRecord> findOwnWindow(HWND window)
{
    auto record = findWindow(window);
    // The lock is released by now, which is fine because other threads may read `queue`.
    if (record && record->queue != MessageQueue::current())
        return failWith<std::nullptr_t>(ERROR_WINDOW_OF_OTHER_THREAD);
    return record;
}

std::vector<std::shared_ptr<WindowRecord>> ownWindows()
{
    const auto& queue = MessageQueue::current();
    auto& table = immortal<Table>();
    const std::lock_guard lock(table.mutex);
    // A copy, so that the caller can walk it without the lock while procedures add or remove
    // windows.
    std::vector<std::shared_ptr<WindowRecord>> result;
    std::ranges::copy_if(table.windows, std::back_inserter(result),
                         [&](const auto& record) { return record->queue == queue; });
    return result;
}

} // namespace windows

#include "Failure.h"
#include "Immortal.h"
#include "screen/Screen.h"

namespace windows {
namespace {

/// Remembers what the server cannot: the extended style and the user data.
struct ForeignWindows {
    std::map<HWND, WindowPointer> records;
};

WindowPointer makeRecord(const std::shared_ptr<XConnection>& x, HWND handle)
{
    auto window = std::make_shared<WindowRecord>();
    window->handle = handle;
    window->procedure = [](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return 0; };
    window->screen.foreign = true;
    window->screen.surface = std::make_unique<Surface>(x, idOf(handle));
    return window;
}

bool refresh(WindowRecord& window)
{
    const auto facts = window.screen.surface->facts();
    if (!facts)
        return false;
    window.parent = windowOf(facts->parent);
    window.style =
        (window.style & ~(WS_CHILD | WS_VISIBLE)) | (window.parent ? WS_CHILD : 0) | (facts->mapped ? WS_VISIBLE : 0);
    window.screen.rect = facts->rect;
    window.screen.border = facts->border;
    if (!(window.style & WS_MAXIMIZE))
        window.screen.normalRect = facts->rect;
    return true;
}

} // namespace

WindowPointer findAnyWindow(HWND window)
{
    const auto x = idOf(window) != 0 && !findWindow(window) ? XConnection::get() : nullptr;
    if (!x)
        return findOwnWindow(window);

    auto& records = immortal<ForeignWindows>().records;
    if (!records.contains(window)) {
        std::erase_if(records, [](const auto& entry) { return !entry.second->screen.surface->facts(); });
        records[window] = makeRecord(x, window);
    }
    if (refresh(*records[window]))
        return records[window];
    records.erase(window);
    return failWith<std::nullptr_t>(ERROR_INVALID_WINDOW_HANDLE);
}

} // namespace windows

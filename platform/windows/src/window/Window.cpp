/*
 * Creates, destroys and inspects windows, whose state lives in shared records. Creation builds a
 * record, gets its handle from the screen, enters it in the table and then asks its procedure
 * through WM_NCCREATE and WM_CREATE. Destruction takes owned windows first, then sends WM_DESTROY,
 * takes the children, sends WM_NCDESTROY and removes the window from screen, table and queue.
 * Since a procedure may destroy its window during a message, the record's stage is checked before
 * going on.
 */
#include <windows/Window.h>

#include "Failure.h"
#include "Text.h"
#include "screen/Screen.h"

#include <algorithm>
#include <cstring>

using namespace windows;

namespace {

using Stage = WindowRecord::Stage;

std::shared_ptr<WindowRecord> makeRecord(std::shared_ptr<const WindowClass> windowClass, const CREATESTRUCTW& request)
{
    auto record = std::make_shared<WindowRecord>();
    // Ties the window to the creating thread: messages posted to it go to this queue.
    record->queue = MessageQueue::current();
    // The record has its own copy, so replacing it later affects this window and not its class.
    record->procedure = windowClass->attributes.lpfnWndProc;
    // The cast relies on RegisterClassW refusing a negative size.
    record->extraBytes.resize(static_cast<std::size_t>(windowClass->attributes.cbWndExtra));
    record->windowClass = std::move(windowClass);
    record->module = request.hInstance;
    record->parent = request.hwndParent;
    record->menu = request.hMenu;
    record->style = static_cast<DWORD>(request.style);
    record->exStyle = request.dwExStyle;
    record->title = viewOf(request.lpszName);
    return record;
}

void destroy(WindowRecord& window);

// Picks the children, or else the owned windows, which name their owner as parent but lack
// WS_CHILD.
void destroyDependants(const WindowRecord& window, bool children)
{
    for (const auto& other : ownWindows()) {
        if (other->parent == window.handle && ((other->style & WS_CHILD) != 0) == children)
            destroy(*other);
    }
}

/// The last of a window's life, and all of it for one that refused WM_NCCREATE.
void release(WindowRecord& window)
{
    // Set here too for a window that comes straight from `announce`, so that DestroyWindow called
    // during WM_NCDESTROY does nothing.
    window.stage = Stage::BeingDestroyed;
    destroyDependants(window, true);
    window.send(WM_NCDESTROY);
    window.stage = Stage::Destroyed;
    leaveScreen(window);
    // UnregisterClassW refuses a class that is still shared. Letting go here frees it even while
    // someone holds the record.
    window.windowClass.reset();
    removeWindow(window.handle);
    // Comes last, so that messages the procedure posted to its window while it was being destroyed
    // go too.
    window.queue->forget(window.handle);
}

void destroy(WindowRecord& window)
{
    // Ends the recursion when a procedure destroys its window again from WM_DESTROY, or when a
    // window is reached twice.
    if (window.stage != Stage::Alive)
        return;
    window.stage = Stage::BeingDestroyed;
    destroyDependants(window, false);
    window.send(WM_DESTROY);
    release(window);
}

/// Lets the procedure accept or refuse its new window.
bool announce(WindowRecord& window, CREATESTRUCTW& request)
{
    const auto creation = reinterpret_cast<LPARAM>(&request);
    // The procedure may already have destroyed the window itself, and a second release must not
    // follow.
    if (!window.send(WM_NCCREATE, 0, creation) && window.stage == Stage::Alive)
        release(window);
    measureFrame(window);
    if (window.send(WM_CREATE, 0, creation) == -1)
        destroy(window);
    if (window.stage == Stage::Alive)
        showNewWindow(window);
    // The stage decides, not the replies, so a window that was destroyed while being shown counts
    // as failed too.
    return window.stage == Stage::Alive;
}

// Without a new value the field is exchanged with itself, which makes reading and writing one
// path. Integers are cut to the field's width on writing, so a style keeps its low 32 bits.
template <typename Field>
LONG_PTR exchangeField(Field& field, std::optional<LONG_PTR> value)
{
    if constexpr (std::is_pointer_v<Field>)
        return reinterpret_cast<LONG_PTR>(std::exchange(field, value ? reinterpret_cast<Field>(*value) : field));
    else
        return std::exchange(field, value ? static_cast<Field>(*value) : field);
}

LONG_PTR exchangeExtraBytes(WindowRecord& window, int offset, std::optional<LONG_PTR> value)
{
    // With 16 extra bytes and 8-byte values, offsets 0 to 8 are valid; 9 would end at 17 and is
    // refused.
    if (offset < 0 || static_cast<std::size_t>(offset) + sizeof(LONG_PTR) > window.extraBytes.size())
        return failWith<LONG_PTR>(ERROR_INVALID_INDEX);
    LONG_PTR old = 0;
    // Copied bytewise, as the offset needn't be aligned.
    std::memcpy(&old, window.extraBytes.data() + offset, sizeof old);
    if (value)
        std::memcpy(window.extraBytes.data() + offset, &*value, sizeof old);
    return old;
}

/// Answers a window's value, and replaces it when there is a new one.
LONG_PTR exchangeValue(HWND window, int index, std::optional<LONG_PTR> value)
{
    const auto record = findAnyWindow(window);
    if (!record)
        return 0;
    switch (index) {
    case GWLP_WNDPROC:
        // An absent value doesn't equal 0, so reading passes and only an explicit null procedure
        // is refused.
        return value == 0 ? failWith<LONG_PTR>(ERROR_INVALID_PARAMETER) : exchangeField(record->procedure, value);
    case GWLP_HINSTANCE:
        return exchangeField(record->module, value);
    case GWL_STYLE:
        return exchangeField(record->style, value);
    case GWL_EXSTYLE:
        return exchangeField(record->exStyle, value);
    case GWLP_USERDATA:
        return exchangeField(record->userData, value);
    default:
        // An index of 0 or more is an offset into the extra bytes; an unknown negative one fails
        // there.
        return exchangeExtraBytes(*record, index, value);
    }
}

WideString titleOf(HWND window)
{
    const auto record = findAnyWindow(window);
    if (!record)
        return {};
    return record->screen.foreign ? toWide(record->screen.surface->title()) : record->title;
}

int copyText(WideStringView text, LPWSTR buffer, int size)
{
    // A negative size counts as 0 instead of turning into a huge unsigned one.
    return static_cast<int>(copyTerminated(text, buffer, static_cast<std::size_t>(std::max(size, 0))));
}

} // namespace

HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR title, DWORD style, int x, int y, int width, int height,
                     HWND parent, HMENU menu, HINSTANCE module, void* creationData)
{
    auto windowClass = findWindowClass(className, module);
    if (!windowClass)
        return nullptr;
    if ((style & WS_CHILD) && !parent)
        return failWith<HWND>(ERROR_TLW_WITH_WSCHILD);
    if (parent && parent != HWND_MESSAGE && !IsWindow(parent))
        return failWith<HWND>(ERROR_INVALID_WINDOW_HANDLE);

    // The structure has height before width and y before x, the reverse of the parameters.
    CREATESTRUCTW request{creationData, module,    menu,   parent, height, width, y, x, static_cast<LONG>(style),
                          title,        className, exStyle};
    const auto record = makeRecord(std::move(windowClass), request);
    // The handle must be known before the record enters the table and before the first message is
    // sent.
    record->handle = enterScreen(*record, request);
    addWindow(record);
    return announce(*record, request) ? record->handle : nullptr;
}

BOOL DestroyWindow(HWND window)
{
    const auto record = findOwnWindow(window);
    if (record)
        destroy(*record);
    return record != nullptr;
}

BOOL IsWindow(HWND window)
{
    return findWindow(window) || findAnyWindow(window);
}

LRESULT DefWindowProcW(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    // `announce` takes 0 as a refusal, so a procedure that passes WM_NCCREATE on to here accepts
    // its window.
    case WM_NCCREATE:
    case WM_DEVICECHANGE:
        return TRUE;
    case WM_CLOSE:
        DestroyWindow(window);
        return 0;
    default:
        const auto record = findOwnWindow(window);
        return record ? defaultScreenProc(*record, message, wParam, lParam) : 0;
    }
}

LONG_PTR GetWindowLongPtrW(HWND window, int index)
{
    return exchangeValue(window, index, std::nullopt);
}

LONG_PTR SetWindowLongPtrW(HWND window, int index, LONG_PTR value)
{
    return exchangeValue(window, index, value);
}

int GetClassNameW(HWND window, LPWSTR name, int size)
{
    const auto record = findOwnWindow(window);
    return copyText(record ? WideStringView(record->windowClass->name) : WideStringView(), name, size);
}

int GetWindowTextW(HWND window, LPWSTR title, int size)
{
    return copyText(titleOf(window), title, size);
}

int GetWindowTextLengthW(HWND window)
{
    return static_cast<int>(titleOf(window).size());
}

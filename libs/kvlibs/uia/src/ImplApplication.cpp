#include "ImplApplication.h"

#include <gp/Module.h>
#include <gp/TextConversion.h>
#include <gp/Uuid.h>
#include <uia/Window.h>
#include <windows/Window.h>

#include <algorithm>

namespace KV::UIA::DETAIL {
namespace {

constexpr int windowExtraBytes = 32;

const std::u16string& sharedClassName()
{
    static const auto name = GP::utf8ToWide("UIA_InternalWindow_" + GP::uuidToString(GP::createRandomUuid()));
    return name;
}

} // namespace

ImplApplication::ImplApplication() : className(sharedClassName())
{
    WNDCLASSW description{};
    description.lpfnWndProc = windowProc;
    description.cbWndExtra = windowExtraBytes;
    description.hInstance = GP::getModuleHandle();
    description.lpszClassName = className.c_str();
    // Fails harmlessly when another application has registered the class.
    RegisterClassW(&description);
    window = CreateWindowExW(0, className.c_str(), className.c_str(), 0, 0, 0, 0, 0, nullptr, nullptr,
                             description.hInstance, nullptr);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

ImplApplication::~ImplApplication()
{
    {
        const std::lock_guard lock(timerMutex);
        for (const auto& timer : timers)
            KillTimer(window, timer.first);
    }
    DestroyWindow(window);
    UnregisterClassW(className.c_str(), GP::getModuleHandle());
}

void ImplApplication::executeAsync(std::function<void()> call)
{
    {
        const std::lock_guard lock(queueMutex);
        pending.push_back(std::move(call));
    }
    PostMessageW(window, WM_USER, 0, 0);
}

TimerHandle ImplApplication::executeAfter(std::chrono::microseconds delay, std::function<void()> call)
{
    const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(delay).count();
    const std::lock_guard lock(timerMutex);
    const TimerHandle handle = nextTimerId++;
    timers[handle] = std::move(call);
    SetTimer(window, handle, static_cast<UINT>(std::clamp<std::int64_t>(milliseconds, 0, INT32_MAX)), nullptr);
    return handle;
}

void ImplApplication::cancelTimer(TimerHandle handle)
{
    KillTimer(window, handle);
    takeTimer(handle);
}

bool ImplApplication::postCommand(const Window* mainWindow, int command)
{
    if (HWND handle = mainWindow ? mainWindow->getNativeHandle() : nullptr)
        PostMessageW(handle, WM_COMMAND, static_cast<WPARAM>(command), 0);
    return true;
}

LRESULT ImplApplication::windowProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = reinterpret_cast<ImplApplication*>(GetWindowLongPtrW(handle, GWLP_USERDATA));
    switch (message) {
    case WM_NCCREATE:
        return TRUE;
    case WM_TIMER:
        self->fire(wParam);
        return 1;
    case WM_USER:
        self->drain();
        return 1;
    default:
        return DefWindowProcW(handle, message, wParam, lParam);
    }
}

void ImplApplication::drain()
{
    // A call may run a message loop of its own, and so another drain: each has its own batch.
    std::vector<std::function<void()>> batch;
    {
        const std::lock_guard lock(queueMutex);
        batch.swap(pending);
    }
    for (const auto& call : batch) {
        if (call)
            call();
    }
}

void ImplApplication::fire(TimerHandle handle)
{
    KillTimer(window, handle);
    if (const auto call = takeTimer(handle))
        call();
}

std::function<void()> ImplApplication::takeTimer(TimerHandle handle)
{
    const std::lock_guard lock(timerMutex);
    auto entry = timers.extract(handle);
    return entry ? std::move(entry.mapped()) : nullptr;
}

} // namespace KV::UIA::DETAIL

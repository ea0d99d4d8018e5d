#include <uia/AsyncEventTargetRegistry.h>

#include <gp/TextConversion.h>
#include <uia/EventTarget.h>
#include <windows/Window.h>

#include <fmt/core.h>

#include <memory>
#include <utility>

namespace KV::UIA {
namespace {

std::unique_ptr<AsyncEventTargetRegistry> registry;
HWND window = nullptr;
ATOM windowClass = 0;

LRESULT CALLBACK windowProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_COMMAND)
        return DefWindowProcW(handle, message, wParam, lParam);
    dispatchAsyncEvent(static_cast<unsigned>(wParam), static_cast<unsigned>(lParam));
    return 1;
}

void createWindow()
{
    // The address gives each loaded module a class of its own.
    const auto name =
        GP::utf8ToWide(fmt::format("KVAsyncEventTargetWndClass{:016X}", reinterpret_cast<std::uintptr_t>(&window)));
    WNDCLASSW description{};
    description.lpfnWndProc = windowProc;
    description.lpszClassName = name.c_str();
    windowClass = RegisterClassW(&description);
    window = CreateWindowExW(0, name.c_str(), u"AsyncEventTargetWindow", 0, 0, 0, 1, 1, HWND_MESSAGE, nullptr, nullptr,
                             nullptr);
}

} // namespace

AsyncEventTargetRegistry* AsyncEventTargetRegistry::instance()
{
    return registry.get();
}

bool initAsyncEventTargets(bool headless)
{
    registry = std::make_unique<AsyncEventTargetRegistry>();
    if (!headless && !window)
        createWindow();
    return true;
}

void destroyAsyncEventTargets()
{
    registry.reset();
    if (!window)
        return;
    DestroyWindow(std::exchange(window, nullptr));
    UnregisterClassW(MAKEINTATOM(std::exchange(windowClass, 0)), nullptr);
}

bool dispatchAsyncEvent(unsigned type, unsigned targetId)
{
    if (!registry)
        return false;
    const std::lock_guard lock(registry->mutex);
    const auto found = registry->targets.find(targetId);
    struct {
    } emptyPayload;
    return found != registry->targets.end() && found->second->sendEvent(static_cast<int>(type), &emptyPayload);
}

} // namespace KV::UIA

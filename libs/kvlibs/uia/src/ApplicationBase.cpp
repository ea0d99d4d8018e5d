#include <uia/ApplicationBase.h>

#include "ImplApplication.h"

#include <windows/Input.h>

namespace KV::UIA {

ApplicationBase::ApplicationBase() : impl(std::make_unique<DETAIL::ImplApplication>()) {}

ApplicationBase::~ApplicationBase() = default;

int ApplicationBase::run()
{
    constexpr UINT lastPrivateMessage = 0x7FFF;
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        // Timer messages come only when the queue is empty, so a stream of posted ones would starve the timers.
        if (message.message >= WM_USER && message.message <= lastPrivateMessage)
            timers.serviceIfLate();
        TranslateMessage(&message);
        DispatchMessageW(&message);
        if (quitRequested)
            PostQuitMessage(0);
    }
    return 0;
}

bool ApplicationBase::quit()
{
    quitRequested = true;
    return true;
}

void ApplicationBase::executeAsync(std::function<void()> call)
{
    impl->executeAsync(std::move(call));
}

TimerHandle ApplicationBase::executeAfter(std::chrono::microseconds delay, std::function<void()> call)
{
    return impl->executeAfter(delay, std::move(call));
}

void ApplicationBase::cancelTimer(TimerHandle handle)
{
    impl->cancelTimer(handle);
}

} // namespace KV::UIA

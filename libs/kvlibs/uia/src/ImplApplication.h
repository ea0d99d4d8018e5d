#pragma once

#include <uia/IApplication.h>
#include <windows/Types.h>

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace KV::UIA {

class Window;

namespace DETAIL {

/// The hidden window through which the message loop runs an application's posted and delayed calls. No lock is held
/// while a call runs. GUI thread only, except for `executeAsync`.
class ImplApplication {
public:
    ImplApplication();

    /// Drops the calls that are still waiting.
    ~ImplApplication();

    void executeAsync(std::function<void()> call);
    TimerHandle executeAfter(std::chrono::microseconds delay, std::function<void()> call);
    void cancelTimer(TimerHandle handle);

    /// Does nothing without a main window.
    static bool postCommand(const Window* mainWindow, int command);

private:
    static LRESULT CALLBACK windowProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam);

    void drain();
    void fire(TimerHandle handle);
    std::function<void()> takeTimer(TimerHandle handle);

    std::u16string className;
    HWND window = nullptr;

    std::mutex queueMutex;
    std::vector<std::function<void()>> pending;

    std::mutex timerMutex;
    std::map<TimerHandle, std::function<void()>> timers;
    TimerHandle nextTimerId = 0;
};

} // namespace DETAIL
} // namespace KV::UIA

#pragma once

#include <uia/EventTarget.h>
#include <uia/EventTimerManager.h>
#include <uia/IApplication.h>

#include <memory>
#include <string>

namespace KV::UIA {

namespace DETAIL {
class ImplApplication;
}

/// What an application has with or without windows: the message loop, event timers, and posted and delayed calls. GUI
/// thread only, except for `executeAsync`.
class ApplicationBase : public EventTarget, public IApplication {
public:
    ~ApplicationBase() override;

    void setAppModule(AppModule* module) override { appModule = module; }
    int run() override;
    bool init() override { return true; }
    void exit(bool /*wasInitialised*/) override {}
    bool quit() override;
    void executeAsync(std::function<void()> call) override;
    void setTimerInterval(int milliseconds) override { timers.setTickInterval(milliseconds); }
    int getTimerInterval() const override { return timers.getTickInterval(); }
    TimerHandle executeAfter(std::chrono::microseconds delay, std::function<void()> call) override;
    void cancelTimer(TimerHandle handle) override;

    virtual std::string getHostName() const { return "Standalone"; }
    virtual std::string getHostVersion() const { return {}; }

    /// Makes the event timers tick under the DPI awareness that the calling thread has now.
    void captureTimerDpiContext() { timers.captureDpiContext(); }

protected:
    ApplicationBase();

    AppModule* appModule = nullptr;
    bool quitRequested = false;

private:
    EventTimerManager timers;
    std::unique_ptr<DETAIL::ImplApplication> impl;
};

} // namespace KV::UIA

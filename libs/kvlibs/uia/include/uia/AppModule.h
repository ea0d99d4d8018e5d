#pragma once

#include <uia/IApplication.h>

#include <memory>
#include <string>

namespace KV::UIA {

/// The process-wide module object: it starts and stops the framework and owns the application. The first one that is
/// constructed is the current one. GUI thread only.
class AppModule {
public:
    AppModule();
    virtual ~AppModule();
    AppModule(const AppModule&) = delete;
    AppModule& operator=(const AppModule&) = delete;

    static AppModule* getInstance();

    /// Sets the language from the current module's locale and starts it. False when there is none.
    static bool startCurrent();
    static void stopCurrent();

    virtual bool start() = 0;
    virtual void stop(bool started) = 0;
    virtual bool isLocaleFromSettings() const { return false; }

    /// Empty stands for the user's default language.
    virtual std::string getLocale(bool fromSettings) const;

    /// Takes `app` and answers the result of its `init`; it stays attached even when that fails. When one is attached
    /// already, answers false and leaves `app` with the caller.
    bool attachApplication(std::unique_ptr<IApplication>&& app);
    void detachApplication();
    IApplication* getApplication() const { return application.get(); }

private:
    bool started = false;
    std::unique_ptr<IApplication> application;
};

} // namespace KV::UIA

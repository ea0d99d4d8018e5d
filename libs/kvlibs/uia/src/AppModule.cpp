/*
 * Keeps one current module for the process and owns the application attached to it. The first
 * module constructed becomes current, and later ones do not replace it while it lives.
 * startCurrent() sets the language before start() and stores the result, which stopCurrent()
 * passes to stop() and detachApplication() to the application's exit().
 */
#include <uia/AppModule.h>

#include <gp/Init_GP.h>
#include <gp/Settings.h>
#include <uia/PlugInFormatInfo.h>
#include <uia/Screen.h>

namespace KV::UIA {
namespace {

AppModule* currentModule = nullptr;

} // namespace

AppModule::AppModule()
{
    // A static module may still have to detach its application at unload. What is constructed first is destroyed last.
    PlugInFormatInfo::instance();
    DETAIL::screenList();

    if (!currentModule)
        currentModule = this;
}

AppModule::~AppModule()
{
    detachApplication();
    if (currentModule == this)
        currentModule = nullptr;
}

AppModule* AppModule::getInstance()
{
    return currentModule;
}

bool AppModule::startCurrent()
{
    if (!currentModule)
        return false;
    AppModule& module = *currentModule;
    GP::setUILanguage(module.getLocale(module.isLocaleFromSettings()).c_str());
    module.started = module.start();
    return module.started;
}

void AppModule::stopCurrent()
{
    if (currentModule)
        currentModule->stop(currentModule->started);
}

std::string AppModule::getLocale(bool fromSettings) const
{
    std::string locale;
    if (fromSettings)
        GP::Settings::readString("Locale", "", locale, GP::Settings::Scope::Both);
    return locale;
}

bool AppModule::attachApplication(std::unique_ptr<IApplication>&& app)
{
    // On refusal the caller keeps its application, since nothing has been moved from the reference
    // yet.
    if (application || !app)
        return false;
    application = std::move(app);
    application->setAppModule(this);
    const bool initialised = application->init();
    if (!initialised)
        application->exit(false);
    return initialised;
}

void AppModule::detachApplication()
{
    if (!application)
        return;
    application->exit(started);
    // The application still knows its module during exit() and loses it just before it is
    // destroyed.
    application->setAppModule(nullptr);
    application.reset();
}

} // namespace KV::UIA

#include "ModuleStartup.h"

#include "DelayProduct.h"

#include <fxf/app/AppModule.h>
#include <qt/DeferredDeleteFlush.h>
#include <qt/QtApplicationHolder.h>
#include <uia/DefaultDpiAwareness.h>

#include <utility>

namespace {

using KV::FXF::APP::AppModule;
using kv::qt::QtApplicationHolder;

int startCount = 0;

// No static destructor ends the holder or the module. The library is only unloaded with the process, and if the host
// has not shut it down by then, the statics of Qt and of the framework that they need to stop are already gone.
QtApplicationHolder* holder = nullptr;

const AppModule& appModule()
{
    static const AppModule* const instance = std::make_unique<AppModule>(KV::FXFDELAYZR::delayProduct()).release();
    return *instance;
}

} // namespace

bool ModuleStartup::startup()
{
    if (startCount == 0) {
        bool started = false;
        auto newHolder = std::make_unique<QtApplicationHolder>(QtApplicationHolder::Settings{
            .applicationName = QString::fromStdString(appModule().getProduct().framework.productName),
            .onStartup = [&started] { started = AppModule::startCurrent(); }});
        if (!started)
            return false;

        holder = newHolder.release();
        kv::qt::installDeferredDeleteFlush();
        KV::UIA::DETAIL::initDefaultDpiAwarenessContext();
    }
    ++startCount;
    return true;
}

void ModuleStartup::shutdown()
{
    if (startCount > 0 && --startCount == 0) {
        delete std::exchange(holder, nullptr);
        AppModule::stopCurrent();
    }
}

/*
 * Builds the screen list in init(), drops it in exit() and handles quitting. quit() only posts a
 * Quit command to the main window; onEvent() later receives it, asks by QueryQuit and, if allowed,
 * closes the window.
 */
#include <uia/Application.h>

#include "ImplApplication.h"

#include <uia/AppModule.h>
#include <uia/PlugInFormatInfo.h>
#include <uia/Screen.h>
#include <uia/Window.h>

#include <utility>

namespace KV::UIA {

Application::Application()
{
    IDragDropDelegate::installWindowingDelegate();
}

Application* Application::getInstance()
{
    const AppModule* module = AppModule::getInstance();
    // Null without a current module, and also when its application is of another type.
    return module ? dynamic_cast<Application*>(module->getApplication()) : nullptr;
}

void Application::setPlugInFormat(int code)
{
    PlugInFormatInfo::instance().format = code;
}

bool Application::init()
{
    DETAIL::buildScreenList();
    return true;
}

void Application::exit(bool /*wasInitialised*/)
{
    DETAIL::dropScreenList();
}

bool Application::quit()
{
    return ApplicationBase::quit() && DETAIL::ImplApplication::postCommand(mainWindow, Command::Quit);
}

bool Application::onEvent(int type, void* data)
{
    if (type != Event::Command || *static_cast<const std::int32_t*>(data) != Command::Quit)
        return false;
    bool allow = true;
    // This version leaves the flag untouched for QueryQuit, so quitting goes ahead unless another
    // handler clears it.
    onEvent(Event::QueryQuit, &allow);
    if (allow) {
        if (mainWindow)
            mainWindow->close();
        mainWindow = nullptr;
        quitRequested = true;
    }
    return true;
}

} // namespace KV::UIA

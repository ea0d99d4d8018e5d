#pragma once

#include <uia/AcceleratorManagerImplMap.h>
#include <uia/ApplicationBase.h>
#include <uia/HMenu.h>

namespace KV::UIA {

class Window;

/// The application of a program with windows, and the last target of the events that they leave unhandled. GUI thread
/// only, except for `executeAsync`.
class Application : public ApplicationBase {
public:
    Application();

    /// The application that is attached to the current module, or null.
    static Application* getInstance();

    /// Takes a `PlugInFormat`.
    static void setPlugInFormat(int code);

    bool init() override;
    void exit(bool wasInitialised) override;
    bool quit() override;

    bool sendEvent(int type, void* data) override { return dispatchEvent(type, data, mainWindow); }
    virtual bool dispatchEvent(int type, void* data, Window* /*mainWindow*/) { return onEvent(type, data); }

    /// Handles the quit command, which a derived class can refuse in `Event::QueryQuit`.
    bool onEvent(int type, void* data) override;

    virtual void onSystemSuspend() {}
    virtual void onSystemResume() {}

    AcceleratorManagerImpl& getAccelerators() { return accelerators; }

protected:
    Window* mainWindow = nullptr; ///< Of a stand-alone application; a plug-in has none
    HMenuBar menuBar;

private:
    AcceleratorManagerImplMap accelerators;
};

} // namespace KV::UIA

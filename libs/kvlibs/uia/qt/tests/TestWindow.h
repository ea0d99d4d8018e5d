#pragma once

#include <support/Desk.h>
#include <uia/AppModule.h>
#include <uia/Application.h>
#include <uia/Initialize.h>
#include <uia/InputRoute.h>
#include <uia/PlugInFormatInfo.h>
#include <uia/WindowImplWin32.h>

#include <gmock/gmock.h>

#include <map>

namespace KV::GP {

inline void PrintTo(const Rect& rect, std::ostream* out)
{
    *out << rect.left << ", " << rect.top << " to " << rect.right << ", " << rect.bottom;
}

} // namespace KV::GP

namespace KV::UIA {

using Native = DETAIL::WindowImplWin32;

/// Records the types of its events and passes each to the handler that was given for it.
template <typename Target>
struct Recording : Target {
    bool onEvent(int type, void* data) override
    {
        events.push_back(type);
        const auto found = handlers.find(type);
        // A copy, as the handler may delete this object.
        return found != handlers.end() ? std::function(found->second)(data) : Target::onEvent(type, data);
    }

    void onNotification(int type, void*) override { notifications.push_back(type); }

    /// The event counts as handled.
    template <typename Payload>
    void on(int type, std::function<void(Payload&)> handler)
    {
        handlers[type] = [handler](void* data) { return handler(*static_cast<Payload*>(data)), true; };
    }

    /// Collects the payloads, and leaves the event unhandled.
    template <typename Payload>
    void collect(int type, std::vector<Payload>& payloads)
    {
        handlers[type] = [&payloads](void* data) { return payloads.push_back(*static_cast<Payload*>(data)), false; };
    }

    int count(int type) const { return static_cast<int>(std::ranges::count(events, type)); }

    bool receives(int type, int times = 1) const
    {
        return support::runUntil([&] { return count(type) >= times; });
    }

    std::vector<int> events;
    std::vector<int> notifications;
    std::map<int, std::function<bool(void*)>> handlers;
};

struct TestWindow : Recording<Window> {
    /// Without events, as what the handlers refer to may have gone.
    ~TestWindow() override
    {
        handlers.clear();
        close();
    }

    /// `rect` is the position of the window and the logical size of its client area.
    void open(const GP::Rect& rect, DWORD style = WS_VISIBLE | WS_THICKFRAME,
              Native::eWin32WindowClass kind = Native::Normal, DWORD exStyle = 0)
    {
        data.flags |= CreateData::SizeGiven | CreateData::PositionGiven | CreateData::SizeIsClientSize |
                      (data.owner ? CreateData::OwnerGiven : CreateData::Flag{});
        data.rect = rect;
        makeImpl<Native>().createWin32Window(data, kind, style, exStyle);
    }

    LRESULT send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const
    {
        return SendMessageW(getNativeHandle(), message, wParam, lParam);
    }

    CreateData data;
};

struct TestApplication : Recording<Application> {
    using Application::mainWindow;
};

/// The layer, started as a module starts it.
class StartedLayer : AppModule {
public:
    StartedLayer()
    {
        initialize();
        InputRoute::reset();
        Application::setPlugInFormat(PlugInFormat::Aax);
        attachApplication(std::make_unique<TestApplication>());
    }

    ~StartedLayer() override
    {
        detachApplication();
        shutdown();
    }

    TestApplication& app() const { return static_cast<TestApplication&>(*getApplication()); }

private:
    bool start() override { return true; }
    void stop(bool) override {}
};

} // namespace KV::UIA

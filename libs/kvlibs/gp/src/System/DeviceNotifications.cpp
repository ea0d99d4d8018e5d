#include <gp/DeviceNotifications.h>

#include <gp/MakerName.h>
#include <gp/TextConversion.h>

#include <windows/Window.h>

#include <fmt/core.h>

#include <cstring>
#include <limits>
#include <mutex>
#include <utility>
#include <vector>

namespace KV::GP {
namespace {

ATOM windowClass = 0;
HWND window = nullptr;
HDEVNOTIFY registration = nullptr;

std::recursive_mutex listenerMutex;
std::vector<DeviceNotificationListener*> listeners;

/// The visitor gets a listener, and a test of whether that one still has its place. A listener may remove itself.
template <typename Visitor>
void visitListeners(const Visitor& visit)
{
    const std::lock_guard lock(listenerMutex);
    for (std::size_t place = 0; place < listeners.size();) {
        DeviceNotificationListener* const listener = listeners[place];
        const auto isInPlace = [&] { return place < listeners.size() && listeners[place] == listener; };
        visit(*listener, isInPlace);
        if (isInPlace())
            ++place;
    }
}

void announceVolumes(bool removed, const DEV_BROADCAST_VOLUME& volumes)
{
    for (int unit = 0; unit < std::numeric_limits<DWORD>::digits; ++unit) {
        const std::string letter(1, static_cast<char>('A' + unit));
        if (volumes.dbcv_unitmask >> unit & 1)
            visitListeners([&](auto& listener, const auto&) { listener.onVolumeChange(removed, letter); });
    }
}

void announce(bool removed, const void* broadcast)
{
    // Each kind of broadcast begins with the fields of the header.
    DEV_BROADCAST_HDR header{};
    std::memcpy(&header, broadcast, sizeof header);
    if (header.dbch_devicetype == DBT_DEVTYP_VOLUME) {
        announceVolumes(removed, *static_cast<const DEV_BROADCAST_VOLUME*>(broadcast));
        return;
    }
    visitListeners([&](auto& listener, const auto& isInPlace) {
        listener.onDeviceChange(removed);
        if (header.dbch_devicetype == DBT_DEVTYP_DEVICEINTERFACE && isInPlace())
            listener.onDeviceInterfaceChange(removed, *static_cast<const DEV_BROADCAST_DEVICEINTERFACE_W*>(broadcast));
    });
}

LRESULT CALLBACK windowProcedure(HWND target, UINT message, WPARAM event, LPARAM broadcast)
{
    const bool arrivalOrRemoval = event == DBT_DEVICEARRIVAL || event == DBT_DEVICEREMOVECOMPLETE;
    if (message == WM_DEVICECHANGE && arrivalOrRemoval && broadcast != 0)
        announce(event != DBT_DEVICEARRIVAL, reinterpret_cast<const void*>(broadcast));
    return DefWindowProcW(target, message, event, broadcast);
}

constexpr std::uint64_t fnv1a(std::string_view text)
{
    std::uint64_t hash = 0xcbf29ce484222325;
    for (const char character : text)
        hash = (hash ^ static_cast<unsigned char>(character)) * 0x100000001b3;
    return hash;
}

bool registerWindowClass()
{
    // The address tells two loaded copies of the library apart.
    const WideString name = utf8ToWide(fmt::format("KVDeviceNotificationWndClass{:p}", static_cast<void*>(&window)));
    WNDCLASSW attributes{};
    attributes.lpfnWndProc = windowProcedure;
    attributes.lpszClassName = name.c_str();
    windowClass = RegisterClassW(&attributes);
    return windowClass != 0;
}

/// A top-level window, because a message-only one gets no volume broadcasts.
bool createWindow()
{
    const WideString title = utf8ToWide(fmt::format("KV-{:x}-DeviceNotificationWindow", fnv1a(makerName)));
    window =
        CreateWindowExW(0, MAKEINTATOM(windowClass), title.c_str(), 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    return window != nullptr;
}

bool registerForNotices()
{
    DEV_BROADCAST_DEVICEINTERFACE_W filter{sizeof filter, DBT_DEVTYP_DEVICEINTERFACE, 0, {}, {}};
    registration = RegisterDeviceNotificationW(window, &filter, DEVICE_NOTIFY_ALL_INTERFACE_CLASSES);
    return registration != nullptr;
}

} // namespace

bool startDeviceNotifications()
{
    if (registration || (registerWindowClass() && createWindow() && registerForNotices()))
        return true;
    stopDeviceNotifications();
    return false;
}

void stopDeviceNotifications()
{
    if (registration)
        UnregisterDeviceNotification(std::exchange(registration, nullptr));
    if (window)
        DestroyWindow(std::exchange(window, nullptr));
    if (windowClass != 0)
        UnregisterClassW(MAKEINTATOM(std::exchange(windowClass, 0)), nullptr);
}

HWND getDeviceNotificationWindow()
{
    return window;
}

void addDeviceNotificationListener(DeviceNotificationListener& listener)
{
    const std::lock_guard lock(listenerMutex);
    listeners.push_back(&listener);
}

void removeDeviceNotificationListener(DeviceNotificationListener& listener)
{
    const std::lock_guard lock(listenerMutex);
    std::erase(listeners, &listener);
}

} // namespace KV::GP

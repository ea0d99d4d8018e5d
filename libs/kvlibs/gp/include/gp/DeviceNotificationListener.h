#pragma once

#include <windows/DeviceNotices.h>

namespace KV::GP {

/// Hears of devices that come and go, on the thread that started the foundation.
class DeviceNotificationListener {
public:
    virtual ~DeviceNotificationListener() = default;

    /// For everything but volumes.
    virtual void onDeviceChange(bool /*removed*/) {}

    /// Follows `onDeviceChange` when the device is a device interface.
    virtual void onDeviceInterfaceChange(bool /*removed*/, const DEV_BROADCAST_DEVICEINTERFACE_W& /*device*/) {}

    virtual void onVolumeChange(bool /*removed*/, const std::string& /*driveLetter*/) {}
};

} // namespace KV::GP

#pragma once

// The hidden window through which the system announces devices. Starting and stopping belong to the thread that starts
// the foundation. Listeners may be added and removed from any thread, and from inside a notification.

#include <gp/DeviceNotificationListener.h>

namespace KV::GP {

/// Answers whether they run; if they do already, nothing changes.
bool startDeviceNotifications();
void stopDeviceNotifications();

/// Null unless they run.
HWND getDeviceNotificationWindow();

/// A listener must be removed before it is destroyed.
void addDeviceNotificationListener(DeviceNotificationListener& listener);
void removeDeviceNotificationListener(DeviceNotificationListener& listener);

} // namespace KV::GP

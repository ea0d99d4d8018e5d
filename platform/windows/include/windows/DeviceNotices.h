#pragma once

// WM_DEVICECHANGE. A volume notice follows a change of the mount table, a device-interface notice a node that comes or
// goes in /dev. Registering belongs to the window's thread, whose message loop delivers the notices.

#include <windows/Errors.h>

using HDEVNOTIFY = struct DeviceNoticeHandle*;

inline constexpr WPARAM DBT_DEVICEARRIVAL = 0x8000;
inline constexpr WPARAM DBT_DEVICEREMOVECOMPLETE = 0x8004;

inline constexpr DWORD DBT_DEVTYP_VOLUME = 2;
inline constexpr DWORD DBT_DEVTYP_DEVICEINTERFACE = 5;

inline constexpr DWORD DEVICE_NOTIFY_ALL_INTERFACE_CLASSES = 4;

struct DEV_BROADCAST_HDR {
    DWORD dbch_size;
    DWORD dbch_devicetype;
    DWORD dbch_reserved;
};

struct DEV_BROADCAST_VOLUME {
    DWORD dbcv_size;
    DWORD dbcv_devicetype;
    DWORD dbcv_reserved;
    DWORD dbcv_unitmask; ///< Bit 0 is drive A.
    WORD dbcv_flags;
};

struct DEV_BROADCAST_DEVICEINTERFACE_W {
    DWORD dbcc_size;
    DWORD dbcc_devicetype;
    DWORD dbcc_reserved;
    GUID dbcc_classguid;
    WCHAR dbcc_name[1]; ///< Runs on to its terminator, within `dbcc_size`.
};

/// Takes a device-interface filter for all interface classes. The window also gets the volume notices.
WINDOWS_API HDEVNOTIFY RegisterDeviceNotificationW(HANDLE window, const void* filter, DWORD flags);
WINDOWS_API BOOL UnregisterDeviceNotification(HDEVNOTIFY registration);

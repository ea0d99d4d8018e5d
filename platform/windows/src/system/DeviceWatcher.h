#pragma once

#include "Descriptor.h"
#include "system/DriveTable.h"
#include "window/MessageQueue.h"

#include <map>
#include <thread>

namespace windows {

/// Watches the mount table and the device nodes on a thread of its own, and has one window told of their changes. It
/// takes a thread because the kernel reports a changed mount table only once, to whoever polls first.
class DeviceWatcher {
public:
    DeviceWatcher(HWND window, std::shared_ptr<MessageQueue> queue);
    ~DeviceWatcher();

private:
    void run();
    void readNodeEvents();
    void compareDrives();
    void announceVolumes(WPARAM event, DWORD letters) const;
    void announceInterface(WPARAM event, const std::filesystem::path& node) const;
    void announce(WPARAM event, std::vector<std::byte> record) const;

    HWND window;
    std::shared_ptr<MessageQueue> queue;
    Descriptor stopRequest;
    Descriptor mountTable;
    Descriptor nodeEvents;
    std::map<int, std::filesystem::path> nodeFolders; ///< By watch.
    DriveTable drives;
    std::thread thread;
};

} // namespace windows

/*
 * Turns changes in mounted drives and device nodes into WM_DEVICECHANGE messages for one window.
 * Registration creates a watcher whose thread sleeps in a poll on three descriptors: a stop
 * request, the mount table and an inotify queue. Mount changes are found by comparing a fresh
 * drive table with the last one, node changes come straight from the inotify records, and both are
 * sent through the window's message queue. Unregistering deletes the watcher, which ends its
 * thread first.
 */
#include "system/DeviceWatcher.h"

#include "Failure.h"
#include "Text.h"
#include "system/SystemFiles.h"
#include "window/WindowTable.h"

#include <windows/DeviceNotices.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>

#include <csignal>
#include <cstring>

using namespace windows;

namespace {

/// The host's signals are not for this thread.
void blockSignals()
{
    sigset_t all;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, nullptr);
}

// A size above that of the record leaves zeroed room behind it for trailing text. A smaller size
// would make the copy run past the buffer.
template <typename Record>
std::vector<std::byte> bytesOf(const Record& record, std::size_t size = sizeof(Record))
{
    std::vector<std::byte> bytes(size);
    std::memcpy(bytes.data(), &record, sizeof record);
    return bytes;
}

} // namespace

// The mount table is opened before the drives are first read, so that a mount falling in between
// still shows up in the first poll.
DeviceWatcher::DeviceWatcher(HWND window, std::shared_ptr<MessageQueue> queue)
    : window(window),
      queue(std::move(queue)),
      stopRequest(eventfd(0, EFD_CLOEXEC)),
      mountTable(open(mountTablePath().c_str(), O_RDONLY | O_CLOEXEC)),
      nodeEvents(inotify_init1(IN_CLOEXEC)),
      drives(currentDrives())
{
    // Without this descriptor the destructor could not wake the thread, so its failure ends
    // construction before a thread exists.
    if (!stopRequest)
        throw std::system_error(errno, std::generic_category());
    for (const char* name : {"dev", "dev/snd", "dev/input"}) {
        const std::filesystem::path folder = systemPath(name);
        // A folder that cannot be watched gives -1, a key that no create or delete event carries.
        nodeFolders[inotify_add_watch(nodeEvents.get(), folder.c_str(), IN_CREATE | IN_DELETE)] = folder;
    }
    // Under a SystemRoot the table is a plain file.
    inotify_add_watch(nodeEvents.get(), mountTablePath().c_str(), IN_CLOSE_WRITE);
    // Started last, because run uses the descriptors, the folders and the drives at once.
    thread = std::thread(&DeviceWatcher::run, this);
}

// The write makes the stop descriptor readable and so ends the endless poll. The join has to come
// before the members go, since the thread uses them.
DeviceWatcher::~DeviceWatcher()
{
    eventfd_write(stopRequest.get(), 1);
    thread.join();
}

void DeviceWatcher::run()
{
    blockSignals();
    // The kernel flags a changed mount table by POLLPRI. It is readable at all times, so POLLIN
    // would make the loop spin.
    pollfd watched[] = {{stopRequest.get(), POLLIN, 0}, {mountTable.get(), POLLPRI, 0}, {nodeEvents.get(), POLLIN, 0}};
    const auto& [stop, mounts, nodes] = watched;
    while (stop.revents == 0) {
        if (poll(watched, std::size(watched), -1) < 0 && errno != EINTR)
            return;
        if (nodes.revents != 0)
            readNodeEvents();
        if (mounts.revents != 0)
            compareDrives();
    }
}

void DeviceWatcher::readNodeEvents()
{
    alignas(inotify_event) char buffer[4096];
    const ssize_t size = read(nodeEvents.get(), buffer, sizeof buffer);
    for (const char* at = buffer; size > 0 && at < buffer + size;) {
        const auto* event = reinterpret_cast<const inotify_event*>(at);
        // Records vary in length: a 16-byte header with a len of 16 for the padded name moves on
        // by 32 bytes.
        at += sizeof(inotify_event) + event->len;
        if (event->mask & IN_CLOSE_WRITE)
            compareDrives();
        else if ((event->mask & (IN_CREATE | IN_DELETE)) && !(event->mask & IN_ISDIR))
            announceInterface(event->mask & IN_CREATE ? DBT_DEVICEARRIVAL : DBT_DEVICEREMOVECOMPLETE,
                              nodeFolders[event->wd] / &event->name[0]);
    }
}

void DeviceWatcher::compareDrives()
{
    const DriveTable before = std::exchange(drives, currentDrives());
    DWORD gone = 0;
    DWORD come = 0;
    for (std::size_t i = 0; i < drives.size(); ++i) {
        // Bit 0 is A. If D now holds another drive, 1 << 3 = 8 goes into both masks, and the
        // window hears of the removal before the arrival. A drive in a formerly empty slot sets
        // only the second mask.
        const DWORD changed = before[i] != drives[i] ? 1U << i : 0;
        gone |= before[i] ? changed : 0;
        come |= drives[i] ? changed : 0;
    }
    announceVolumes(DBT_DEVICEREMOVECOMPLETE, gone);
    announceVolumes(DBT_DEVICEARRIVAL, come);
}

void DeviceWatcher::announceVolumes(WPARAM event, DWORD letters) const
{
    if (letters != 0)
        announce(event, bytesOf(DEV_BROADCAST_VOLUME{sizeof(DEV_BROADCAST_VOLUME), DBT_DEVTYP_VOLUME, 0, letters, 0}));
}

void DeviceWatcher::announceInterface(WPARAM event, const std::filesystem::path& node) const
{
    using Record = DEV_BROADCAST_DEVICEINTERFACE_W;
    const WideString name = toWide(node.native());
    // The record already has room for one character of the name, which makes up for the terminator
    // that name.size() leaves out.
    const auto size = static_cast<DWORD>(sizeof(Record) + name.size() * sizeof(WCHAR));
    std::vector<std::byte> record = bytesOf(Record{size, DBT_DEVTYP_DEVICEINTERFACE, 0, {}, {}}, size);
    std::memcpy(&record[offsetof(Record, dbcc_name)], name.c_str(), (name.size() + 1) * sizeof(WCHAR));
    announce(event, std::move(record));
}

void DeviceWatcher::announce(WPARAM event, std::vector<std::byte> record) const
{
    // The closure owns the bytes, so the pointer in the message stays good until SendMessageW
    // returns.
    queue->call([window = window, event, record = std::move(record)] {
        SendMessageW(window, WM_DEVICECHANGE, event, reinterpret_cast<LPARAM>(record.data()));
    });
}

HDEVNOTIFY RegisterDeviceNotificationW(HANDLE window, const void* filter, DWORD flags)
{
    const auto record = findOwnWindow(static_cast<HWND>(window));
    if (!record)
        return nullptr;
    // Only the common header is read, as the rest depends on the type. Without a filter the type
    // stays 0 and is refused below.
    DEV_BROADCAST_HDR header{};
    if (filter)
        std::memcpy(&header, filter, sizeof header);
    if (header.dbch_devicetype != DBT_DEVTYP_DEVICEINTERFACE || flags != DEVICE_NOTIFY_ALL_INTERFACE_CLASSES)
        return failWith<HDEVNOTIFY>(ERROR_NOT_SUPPORTED);
    try {
        // The handle is the watcher's address. The caller owns it and must give it back exactly
        // once to UnregisterDeviceNotification.
        return reinterpret_cast<HDEVNOTIFY>(new DeviceWatcher(record->handle, record->queue));
    } catch (const std::system_error& error) {
        return failWith<HDEVNOTIFY>(errorFromErrno(error.code().value()));
    }
}

BOOL UnregisterDeviceNotification(HDEVNOTIFY registration)
{
    if (!registration)
        return failWith(ERROR_INVALID_HANDLE);
    delete reinterpret_cast<DeviceWatcher*>(registration);
    return TRUE;
}

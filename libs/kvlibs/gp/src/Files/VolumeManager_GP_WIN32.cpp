#include <gp/VolumeManager.h>

#include <gp/DeviceNotifications.h>
#include <gp/Log.h>
#include <gp/TextConversion.h>

#include <windows/Files.h>
#include <windows/Volumes.h>

#include <algorithm>
#include <atomic>

namespace KV::GP {
namespace {

using Kind = Volume::Kind;

class DeviceNotificationHelper : public DeviceNotificationListener {
public:
    void onVolumeChange(bool removed, const std::string& driveLetter) override
    {
        VolumeManager::update(removed, {driveLetter + ':', Kind::Unknown});
    }
};

struct Subscription {
    std::string rootFilter;
    VolumeManager::ChangeCallback callback;
};

std::atomic<bool> initialised{false};
DeviceNotificationHelper listener;

// The two mutexes are never held together.
std::mutex volumeMutex;
std::vector<Volume> volumes;
std::mutex subscriptionMutex;
std::vector<Subscription> subscriptions;

std::string upperCased(std::string text)
{
    toUpperCase(text);
    return text;
}

std::vector<std::string> driveRoots()
{
    WideString texts;
    DWORD length = GetLogicalDriveStringsW(0, nullptr);
    // More than once round when a drive arrives meanwhile.
    while (length >= texts.size()) {
        texts.assign(length + 1, u'\0');
        length = GetLogicalDriveStringsW(static_cast<DWORD>(texts.size()), texts.data());
    }
    constexpr std::size_t unitsPerDrive = 4;
    std::vector<std::string> roots;
    for (std::size_t at = 0; at < length; at += unitsPerDrive)
        roots.push_back(upperCased(utf16RangeToUTF8(&texts[at], 2)));
    return roots;
}

Kind kindOf(UINT driveType, char letter)
{
    switch (driveType) {
    case DRIVE_NO_ROOT_DIR:
    case DRIVE_FIXED:
    case DRIVE_RAMDISK:
        return Kind::Fixed;
    case DRIVE_CDROM:
        return Kind::Optical;
    case DRIVE_REMOVABLE:
        return letter == 'A' || letter == 'B' ? Kind::Floppy : Kind::Removable;
    case DRIVE_REMOTE:
        return Kind::Remote;
    default:
        return Kind::Unknown;
    }
}

/// A drive that cannot be asked gets the benefit of the doubt.
bool lacksMedium(const Volume& volume)
{
    if (volume.kind != Kind::Unknown && volume.kind != Kind::Optical && volume.kind != Kind::Removable)
        return false;
    const HANDLE device = CreateFileW(utf8ToWide("\\\\.\\" + volume.root).c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (device == INVALID_HANDLE_VALUE)
        return false;
    DWORD returned = 0;
    const bool ready = DeviceIoControl(device, IOCTL_STORAGE_CHECK_VERIFY, nullptr, 0, nullptr, 0, &returned, nullptr);
    CloseHandle(device);
    return !ready;
}

/// The caller holds the volume mutex.
void rescanInternal()
{
    volumes.clear();
    for (const std::string& root : driveRoots()) {
        const UINT type = GetDriveTypeW(utf8ToWide(root + '\\').c_str());
        const Volume volume{root, kindOf(type, root.front())};
        if (volume.kind == Kind::Unknown)
            KV_LOG(Log::foundationChannel, Log::Level::Critical, "unknown DriveType: {}", type);
        if (type == DRIVE_NO_ROOT_DIR)
            KV_LOG(Log::foundationChannel, Log::Level::Critical, "DriveType DRIVE_NO_ROOT_DIR detected!?!");
        if (!lacksMedium(volume))
            volumes.push_back(volume);
    }
}

/// Answers the volume as it is or was listed.
Volume updateList(bool removed, Volume volume)
{
    const std::lock_guard lock(volumeMutex);
    if (!removed)
        rescanInternal();
    const auto listed = std::ranges::find(volumes, upperCased(volume.root), &Volume::root);
    if (listed != volumes.end()) {
        volume = *listed;
        if (removed)
            volumes.erase(listed);
    }
    return volume;
}

} // namespace

bool VolumeManager::init()
{
    initialised = true;
    {
        const std::lock_guard lock(volumeMutex);
        rescanInternal();
    }
    if (getDeviceNotificationWindow())
        addDeviceNotificationListener(listener);
    return true;
}

void VolumeManager::shutdown()
{
    if (!initialised.exchange(false))
        return;
    removeDeviceNotificationListener(listener);
    {
        const std::lock_guard lock(volumeMutex);
        volumes.clear();
    }
    const std::lock_guard lock(subscriptionMutex);
    subscriptions.clear();
}

std::uint32_t VolumeManager::getVolumeCount()
{
    const std::lock_guard lock(volumeMutex);
    return static_cast<std::uint32_t>(volumes.size());
}

bool VolumeManager::getVolume(std::uint32_t index, Volume& out)
{
    const std::lock_guard lock(volumeMutex);
    if (index >= volumes.size())
        return false;
    out = volumes[index];
    return true;
}

void VolumeManager::update(bool removed, Volume volume)
{
    if (!initialised)
        return;
    volume = updateList(removed, std::move(volume));
    const std::lock_guard lock(subscriptionMutex);
    std::for_each(subscriptions.rbegin(), subscriptions.rend(), [&](const Subscription& subscription) {
        if (subscription.rootFilter.empty() || subscription.rootFilter == volume.root)
            subscription.callback(removed, volume);
    });
}

void VolumeManager::subscribe(std::string rootFilter, ChangeCallback callback)
{
    const std::lock_guard lock(subscriptionMutex);
    subscriptions.push_back({std::move(rootFilter), std::move(callback)});
}

} // namespace KV::GP

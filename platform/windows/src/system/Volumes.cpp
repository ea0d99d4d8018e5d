/*
 * Answers questions about drives from a drive table that is asked for anew at each call, in which
 * index 0 stands for A:, 1 for B: and so on. Free space comes from the file system mounted for the
 * drive. Whether a medium is present takes two calls: CreateFileW opens the device's size file,
 * and DeviceIoControl reads it through that handle.
 */
#include <windows/Volumes.h>

#include "Descriptor.h"
#include "Failure.h"
#include "Text.h"
#include "system/DriveTable.h"
#include "system/SystemFiles.h"

#include <fcntl.h>
#include <sys/statvfs.h>

using namespace windows;

namespace {

/// By a text that begins with its letter and a colon.
std::optional<Drive> driveAt(WideStringView root)
{
    const DriveTable drives = currentDrives();
    for (std::size_t i = 0; i < drives.size(); ++i) {
        // Compares two characters, so "C:" and "C:\" both find index 2, while a shorter text finds
        // nothing.
        if (equalIgnoringCase(root.substr(0, 2), WideString{static_cast<WCHAR>(u'A' + i), u':'}))
            return drives[i];
    }
    return std::nullopt;
}

void store(ULARGE_INTEGER* out, ULONGLONG value)
{
    if (out)
        out->QuadPart = value;
}

} // namespace

DWORD GetLogicalDriveStringsW(DWORD size, LPWSTR buffer)
{
    const DriveTable drives = currentDrives();
    WideString roots;
    for (std::size_t i = 0; i < drives.size(); ++i) {
        if (drives[i])
            roots += {static_cast<WCHAR>(u'A' + i), u':', u'\\', u'\0'};
    }
    // Two drives make 8 characters with their nulls. A buffer of 8 is therefore too small and
    // stays untouched, and the answer is 9, which counts the closing null.
    return static_cast<DWORD>(roots.size() < size ? copyTerminated(roots, buffer, size) : roots.size() + 1);
}

UINT GetDriveTypeW(LPCWSTR root)
{
    const std::optional<Drive> drive = driveAt(viewOf(root));
    return drive ? drive->type : DRIVE_NO_ROOT_DIR;
}

BOOL GetDiskFreeSpaceExW(LPCWSTR root, ULARGE_INTEGER* availableToCaller, ULARGE_INTEGER* total, ULARGE_INTEGER* free)
{
    const std::optional<Drive> drive = driveAt(viewOf(root));
    if (!drive)
        return failWith(ERROR_PATH_NOT_FOUND);
    struct statvfs space {};
    if (statvfs(drive->mountPoint.c_str(), &space) != 0)
        return failWith(errorFromErrno(errno));
    // Leaves out the blocks reserved for privileged users, which the free count below includes.
    // The counts are in units of f_frsize, not f_bsize.
    store(availableToCaller, space.f_bavail * space.f_frsize);
    store(total, space.f_blocks * space.f_frsize);
    store(free, space.f_bfree * space.f_frsize);
    return TRUE;
}

// A device's handle is the sysfs file that tells its size: any user may open that, and it is 0 without a medium.

HANDLE CreateFileW(LPCWSTR device, DWORD, DWORD, const void*, DWORD disposition, DWORD, HANDLE)
{
    constexpr WideStringView prefix = u"\\\\.\\";
    const WideStringView name = viewOf(device);
    if (!name.starts_with(prefix) || disposition != OPEN_EXISTING) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return INVALID_HANDLE_VALUE;
    }
    const std::optional<Drive> drive = driveAt(name.substr(prefix.size()));
    const int sizeFile = drive ? open((drive->deviceFolder / "size").c_str(), O_RDONLY | O_CLOEXEC) : -1;
    if (sizeFile < 0)
        SetLastError(ERROR_FILE_NOT_FOUND);
    return handleOf(sizeFile);
}

BOOL DeviceIoControl(HANDLE device, DWORD control, const void*, DWORD, void*, DWORD, DWORD* returned, void*)
{
    if (control != IOCTL_STORAGE_CHECK_VERIFY)
        return failWith(ERROR_NOT_SUPPORTED);
    char sectors[24] = {};
    // Reads at offset 0 whatever came before, so one handle can be asked repeatedly. The byte held
    // back keeps the text terminated.
    if (pread(descriptorOf(device), sectors, sizeof sectors - 1, 0) < 0)
        return failWith(errorFromErrno(errno));
    if (returned)
        *returned = 0;
    return leadingNumber(sectors) != 0 ? TRUE : failWith(ERROR_NOT_READY);
}

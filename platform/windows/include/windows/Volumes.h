#pragma once

// Logical drives. Each mounted disk or share is one: the root file system is C:, and the others keep the letter that
// they were given for as long as they stay mounted. Any thread.

#include <windows/Errors.h>

inline constexpr UINT DRIVE_UNKNOWN = 0;
inline constexpr UINT DRIVE_NO_ROOT_DIR = 1;
inline constexpr UINT DRIVE_REMOVABLE = 2;
inline constexpr UINT DRIVE_FIXED = 3;
inline constexpr UINT DRIVE_REMOTE = 4;
inline constexpr UINT DRIVE_CDROM = 5;
inline constexpr UINT DRIVE_RAMDISK = 6;

struct ULARGE_INTEGER {
    ULONGLONG QuadPart;
};

/// Writes the roots, each like "C:\" with its terminator, and one more terminator. Answers the length without that
/// last one, or the size needed when the buffer is too small.
WINDOWS_API DWORD GetLogicalDriveStringsW(DWORD size, LPWSTR buffer);
WINDOWS_API UINT GetDriveTypeW(LPCWSTR root);

/// In bytes. Each output may be null.
WINDOWS_API BOOL GetDiskFreeSpaceExW(LPCWSTR root, ULARGE_INTEGER* availableToCaller, ULARGE_INTEGER* total,
                                     ULARGE_INTEGER* free);

inline constexpr DWORD GENERIC_READ = 0x80000000;
inline constexpr DWORD FILE_SHARE_READ = 1;
inline constexpr DWORD FILE_SHARE_WRITE = 2;
inline constexpr DWORD OPEN_EXISTING = 3;
inline constexpr DWORD IOCTL_STORAGE_CHECK_VERIFY = 0x2D4800;

/// Opens a drive's device, such as "\\.\D:", for `DeviceIoControl`; files are opened with `_wfopen`.
WINDOWS_API HANDLE CreateFileW(LPCWSTR device, DWORD access, DWORD sharing, const void* security, DWORD disposition,
                               DWORD flags, HANDLE templateFile);

/// Knows IOCTL_STORAGE_CHECK_VERIFY, which fails with ERROR_NOT_READY when the drive holds no medium.
WINDOWS_API BOOL DeviceIoControl(HANDLE device, DWORD control, const void* input, DWORD inputSize, void* output,
                                 DWORD outputSize, DWORD* returned, void* overlapped);

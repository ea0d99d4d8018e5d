#pragma once

// The C runtime's file calls with wide paths and 64-bit positions, and file locks. Any thread.

#include <windows/Errors.h>

#include <cstdio>

// NOLINTBEGIN(bugprone-reserved-identifier): the C runtime's own names

/// `fopen` with a wide path. Child processes do not inherit the file.
WINDOWS_API std::FILE* _wfopen(LPCWSTR path, LPCWSTR mode);
WINDOWS_API int _fseeki64(std::FILE* file, std::int64_t offset, int origin);
WINDOWS_API std::int64_t _ftelli64(std::FILE* file);
WINDOWS_API int _fileno(std::FILE* file);

/// The size of an open file, or -1. Devices and pipes have size 0.
WINDOWS_API std::int64_t _filelengthi64(int descriptor);

/// Waits until what was written to a file is on its disk. Answers 0, or -1.
WINDOWS_API int _commit(int descriptor);

/// Cuts or extends a file. Answers 0, or the `errno` of the failure.
WINDOWS_API int _chsize_s(int descriptor, std::int64_t size);

/// The `HANDLE` behind a descriptor, or -1. It stays the descriptor's: do not close it.
WINDOWS_API std::intptr_t _get_osfhandle(int descriptor);

/// Writes out every open stream, before the process ends.
WINDOWS_API int _fcloseall();

// NOLINTEND(bugprone-reserved-identifier)

inline constexpr DWORD MAXDWORD = 0xFFFFFFFF;
inline constexpr DWORD LOCKFILE_FAIL_IMMEDIATELY = 1;
inline constexpr DWORD LOCKFILE_EXCLUSIVE_LOCK = 2;

struct OVERLAPPED {
    DWORD Offset;
    DWORD OffsetHigh;
};

/// Locks a file against every other opening of it that asks for a lock, in this process or another. Only the whole
/// file can be locked: offset 0, and MAXDWORD for both halves of the length.
WINDOWS_API BOOL LockFileEx(HANDLE file, DWORD flags, DWORD reserved, DWORD lengthLow, DWORD lengthHigh,
                            OVERLAPPED* start);
WINDOWS_API BOOL UnlockFileEx(HANDLE file, DWORD reserved, DWORD lengthLow, DWORD lengthHigh, OVERLAPPED* start);

WINDOWS_API BOOL CloseHandle(HANDLE handle);

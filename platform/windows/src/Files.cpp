/*
 * Carries the C runtime's file calls and the Windows lock calls over to POSIX. `_fileno` takes the
 * descriptor from a stream and `_get_osfhandle` makes it the handle that the lock calls and
 * `CloseHandle` turn back into a descriptor. The runtime calls report failure through `errno`, the
 * Windows calls through the last error.
 */
#include <windows/Files.h>

#include "Descriptor.h"
#include "Failure.h"
#include "Text.h"

#include <sys/stat.h>

using namespace windows;

namespace {

BOOL changeLock(HANDLE file, int operation, DWORD lengthLow, DWORD lengthHigh, const OVERLAPPED* start)
{
    if (!start)
        return failWith(ERROR_INVALID_PARAMETER);
    // `flock` covers the whole file, so a range must start at 0 and have the greatest length.
    // Anything narrower fails instead of locking more than was asked.
    if (start->Offset != 0 || start->OffsetHigh != 0 || lengthLow != MAXDWORD || lengthHigh != MAXDWORD)
        return failWith(ERROR_NOT_SUPPORTED);
    return lockDescriptor(descriptorOf(file), operation) ? TRUE : failWith(errorFromErrno(errno));
}

bool isFolder(std::FILE* file)
{
    struct stat status {};
    return fstat(fileno(file), &status) == 0 && S_ISDIR(status.st_mode);
}

} // namespace

std::FILE* _wfopen(LPCWSTR path, LPCWSTR mode)
{
    // The added 'e' sets close-on-exec: "rb" becomes "rbe", and programs started later do not
    // inherit the descriptor.
    std::FILE* file = std::fopen(fromWidePath(viewOf(path)).c_str(), (toUtf8(viewOf(mode)) + 'e').c_str());
    if (file && isFolder(file)) {
        std::fclose(file);
        // Set after `fclose`, which may change `errno` itself.
        errno = EACCES;
        return nullptr;
    }
    return file;
}

int _fseeki64(std::FILE* file, std::int64_t offset, int origin)
{
    return fseeko(file, offset, origin);
}

std::int64_t _ftelli64(std::FILE* file)
{
    return ftello(file);
}

int _fileno(std::FILE* file)
{
    return fileno(file);
}

std::int64_t _filelengthi64(int descriptor)
{
    struct stat status {};
    return fstat(descriptor, &status) == 0 ? status.st_size : -1;
}

int _commit(int descriptor)
{
    // Some file systems have no such operation, and so nothing to wait for.
    return fdatasync(descriptor) == 0 || errno == EINVAL ? 0 : -1;
}

int _chsize_s(int descriptor, std::int64_t size)
{
    return ftruncate(descriptor, size) == 0 ? 0 : errno;
}

// The handle is the same descriptor and not a duplicate: closing it takes the descriptor away from
// the stream.
std::intptr_t _get_osfhandle(int descriptor)
{
    return reinterpret_cast<std::intptr_t>(handleOf(descriptor));
}

int _fcloseall()
{
    // Closing them would pull the streams from under threads that still run.
    return std::fflush(nullptr);
}

BOOL LockFileEx(HANDLE file, DWORD flags, DWORD, DWORD lengthLow, DWORD lengthHigh, OVERLAPPED* start)
{
    const int kind = flags & LOCKFILE_EXCLUSIVE_LOCK ? LOCK_EX : LOCK_SH;
    const int patience = flags & LOCKFILE_FAIL_IMMEDIATELY ? LOCK_NB : 0;
    return changeLock(file, kind | patience, lengthLow, lengthHigh, start);
}

BOOL UnlockFileEx(HANDLE file, DWORD, DWORD lengthLow, DWORD lengthHigh, OVERLAPPED* start)
{
    return changeLock(file, LOCK_UN, lengthLow, lengthHigh, start);
}

BOOL CloseHandle(HANDLE handle)
{
    // Null becomes descriptor -1 and INVALID_HANDLE_VALUE becomes -2, so both fail with EBADF,
    // which is ERROR_INVALID_HANDLE.
    return close(descriptorOf(handle)) == 0 ? TRUE : failWith(errorFromErrno(errno));
}

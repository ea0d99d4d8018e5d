#include <gp/FileStorage.h>

#include <gp/KnownFolders.h>

#include <windows/Files.h>

#include <boost/filesystem/operations.hpp>

#include <cerrno>
#include <memory>

namespace KV::GP {

namespace fs = boost::filesystem;

namespace {

struct CloseFile {
    void operator()(std::FILE* file) const noexcept { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, CloseFile>;

HANDLE systemHandleOf(std::FILE* file)
{
    return reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
}

bool lockWholeFile(std::FILE* file, LockMode lockMode)
{
    const DWORD patience = lockMode == LockMode::FailAtOnce ? LOCKFILE_FAIL_IMMEDIATELY : 0;
    OVERLAPPED start{};
    return LockFileEx(systemHandleOf(file), LOCKFILE_EXCLUSIVE_LOCK | patience, 0, MAXDWORD, MAXDWORD, &start);
}

void unlockWholeFile(std::FILE* file)
{
    OVERLAPPED start{};
    UnlockFileEx(systemHandleOf(file), 0, MAXDWORD, MAXDWORD, &start);
}

/// Creates a missing file, and never empties one that another process made a moment ago.
File openForUpdate(const WideString& path)
{
    if (File existing{_wfopen(path.c_str(), u"r+b")})
        return existing;
    if (!File(_wfopen(path.c_str(), u"ab")))
        return nullptr;
    return File(_wfopen(path.c_str(), u"r+b"));
}

File openFile(const fs::path& path, StorageMode mode, LockMode lockMode)
{
    const WideString widePath = pathToWide(path);

    const bool locking = lockMode != LockMode::None;
    File file;
    if (mode == StorageMode::Read)
        file.reset(_wfopen(widePath.c_str(), u"rb"));
    else if (mode == StorageMode::Write && !locking)
        file.reset(_wfopen(widePath.c_str(), u"wb"));
    else
        file = openForUpdate(widePath);
    if (!file || !locking)
        return file;

    // The content belongs to whoever holds the lock, so it is emptied only afterwards.
    if (!lockWholeFile(file.get(), lockMode) || (mode == StorageMode::Write && _chsize_s(_fileno(file.get()), 0) != 0))
        return nullptr;
    return file;
}

/// Not by the path, which may lead to another file by now, or to none.
std::uint64_t sizeOnDisk(std::FILE* file, const fs::path& path)
{
    const std::int64_t size = _filelengthi64(_fileno(file));
    if (size < 0)
        throw fs::filesystem_error("Could not read the file's size", path, {errno, boost::system::generic_category()});
    return static_cast<std::uint64_t>(size);
}

} // namespace

FileStorage::~FileStorage()
{
    close();
}

bool FileStorage::open(const fs::path& filePath, StorageMode newMode, LockMode lockMode)
{
    if (file)
        close();

    boost::system::error_code error;
    const fs::file_status status = fs::status(filePath, error);
    if (error && status.type() != fs::file_not_found)
        return false;
    if (newMode < StorageMode::Read || newMode > StorageMode::ReadWrite)
        return false;
    if (newMode == StorageMode::Read && fs::is_directory(status))
        return false;

    File opened = openFile(filePath, newMode, lockMode);
    if (!opened) {
        setError();
        return false;
    }
    cachedSize = sizeOnDisk(opened.get(), filePath);
    path = filePath;
    file = opened.release();
    locked = lockMode != LockMode::None;
    mode = newMode;
    state = StorageState::Ok;
    return true;
}

bool FileStorage::close()
{
    if (file) {
        turnTo(Access::None);
        if (locked)
            unlockWholeFile(file);
        if (std::fclose(file) != 0 && isWriting())
            failWrite();
    }
    const bool complete = !lostData;
    mode = StorageMode::None;
    state = StorageState::Closed;
    file = nullptr;
    path.clear();
    cachedSize = 0;
    locked = lostData = false;
    return complete;
}

void FileStorage::failWrite() noexcept
{
    lostData = true;
    setError();
}

/// The C runtime wants a flush or a seek between a write and a read. Flushing here also keeps a failed write-out from
/// hiding inside a seek.
void FileStorage::turnTo(Access access)
{
    if (lastAccess == Access::Write && access != Access::Write && std::fflush(file) != 0)
        failWrite();
    else if (lastAccess == Access::Read && access == Access::Write)
        _fseeki64(file, 0, SEEK_CUR);
    lastAccess = access;
}

void FileStorage::flush()
{
    cachedSize = 0;
    if (!file)
        return setError();
    if (lastAccess == Access::Write)
        turnTo(Access::None);
    if (lostData)
        setError();
    cachedSize = sizeOnDisk(file, path);
}

void FileStorage::commit()
{
    flush();
    if (file && _commit(_fileno(file)) != 0)
        failWrite();
}

std::uint64_t FileStorage::read(void* destination, std::uint64_t count)
{
    if (isUsable())
        turnTo(Access::Read);
    if (!isUsable())
        return 0;
    const std::uint64_t delivered = count != 0 ? std::fread(destination, 1, count, file) : 0;
    if (delivered < count)
        setError();
    else
        state = std::feof(file) ? StorageState::End : StorageState::Ok;
    return delivered;
}

std::uint64_t FileStorage::write(const void* source, std::uint64_t count)
{
    if (!isUsable())
        return 0;
    turnTo(Access::Write);
    if (count != 0 && std::fwrite(source, 1, count, file) < count) {
        failWrite();
        return 0;
    }
    state = StorageState::Ok;
    return count;
}

std::int64_t FileStorage::getPosition()
{
    if (!isOpen())
        return -1;
    const std::int64_t position = file ? _ftelli64(file) : -1;
    if (position < 0)
        setError();
    return position;
}

void FileStorage::setPosition(std::int64_t offset, SeekOrigin origin)
{
    if (!file || origin < SeekOrigin::Begin || origin > SeekOrigin::End)
        return;
    if (origin == SeekOrigin::Current && !isUsable())
        return;
    if (state == StorageState::Error)
        state = StorageState::Ok;
    turnTo(Access::None);

    constexpr int runtimeOrigins[] = {SEEK_SET, SEEK_CUR, SEEK_END};
    if (_fseeki64(file, offset, runtimeOrigins[static_cast<int>(origin)]) != 0)
        setError();
}

std::uint64_t FileStorage::getSize()
{
    if (isWriting())
        cachedSize = sizeOnDisk(file, path);
    return cachedSize;
}

} // namespace KV::GP

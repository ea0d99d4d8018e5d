#pragma once

#include <gp/IStorage.h>

#include <boost/filesystem/path.hpp>

#include <cstdio>

namespace KV::GP {

/// Whether a file is locked against other storages and processes, and whether opening waits for that lock.
enum class LockMode : std::uint32_t { None = 0, FailAtOnce = 1, Wait = 2 };

/// A buffered file on disk. One thread at a time.
class FileStorage final : public IStorage {
public:
    FileStorage() = default;
    ~FileStorage() override;

    /// `Write` creates or empties the file; `ReadWrite` creates a missing one and keeps an existing one.
    bool open(const boost::filesystem::path& filePath, StorageMode newMode, LockMode lockMode = LockMode::None);

    /// False when written bytes did not reach the file, now or earlier. Whoever saves must ask.
    bool close();

    /// Hands the buffered bytes to the system; a failure sets the error state.
    void flush();

    /// Flushes, and waits until the bytes would outlast a power cut.
    void commit();

    std::uint64_t read(void* destination, std::uint64_t count) override;
    std::uint64_t write(const void* source, std::uint64_t count) override;
    std::int64_t getPosition() override;
    void setPosition(std::int64_t offset, SeekOrigin origin) override;

    /// While writing, exact only after a flush. Throws the file system's error when the size cannot be read.
    std::uint64_t getSize() override;

private:
    enum class Access { None, Read, Write };

    void turnTo(Access access);
    void failWrite() noexcept;

    boost::filesystem::path path;
    std::FILE* file = nullptr;
    std::uint64_t cachedSize = 0;
    bool locked = false;
    bool lostData = false;
    Access lastAccess = Access::None;
};

} // namespace KV::GP

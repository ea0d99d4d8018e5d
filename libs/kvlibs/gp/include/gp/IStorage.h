#pragma once

#include <cstdint>

namespace KV::GP {

enum class StorageMode : std::int32_t { None = 0, Read = 1, Write = 2, ReadWrite = 3 };
enum class StorageState : std::int32_t { Closed = 0, Ok = 1, End = 2, Error = 3 };

/// An offset from `End` is added to the size by file and memory storages, but counts backwards in range-limiting and
/// multi-part storages.
enum class SeekOrigin : std::int32_t { Begin = 0, Current = 1, End = 2 };

/// A positioned sequence of bytes. Failures show in the state and in the counts, not as exceptions. One thread at a
/// time.
class IStorage {
public:
    virtual ~IStorage() = default;
    IStorage(const IStorage&) = delete;
    IStorage& operator=(const IStorage&) = delete;

    virtual bool isOpen() const { return state != StorageState::Closed; }

    /// Both answer the number of bytes moved.
    virtual std::uint64_t read(void* destination, std::uint64_t count) = 0;
    virtual std::uint64_t write(const void* source, std::uint64_t count) = 0;

    /// -1 when there is no position.
    virtual std::int64_t getPosition() = 0;
    virtual void setPosition(std::int64_t offset, SeekOrigin origin) = 0;

    /// The 32-bit forms of getPosition and setPosition.
    std::int32_t tell() { return static_cast<std::int32_t>(getPosition()); }
    void seek(std::int32_t offset, SeekOrigin origin) { setPosition(offset, origin); }

    /// Where the readable bytes end.
    virtual std::uint64_t getSize() = 0;

    /// The readable bytes after the position: the bound for any count that comes out of the data.
    std::uint64_t getRemaining()
    {
        const auto position = static_cast<std::uint64_t>(getPosition());
        const std::uint64_t size = getSize();
        return position < size ? size - position : 0;
    }

    StorageMode getMode() const noexcept { return mode; }
    StorageState getState() const noexcept { return state; }

    /// Neither closed nor in error.
    bool isUsable() const noexcept { return state == StorageState::Ok || state == StorageState::End; }

    /// For a reader that finds the content damaged.
    void setError() noexcept { state = StorageState::Error; }

protected:
    IStorage() = default;

    bool isWriting() const noexcept { return mode == StorageMode::Write || mode == StorageMode::ReadWrite; }

    StorageMode mode = StorageMode::None;
    StorageState state = StorageState::Closed;
};

} // namespace KV::GP

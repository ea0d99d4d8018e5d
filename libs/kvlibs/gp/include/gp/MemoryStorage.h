#pragma once

#include <gp/IStorage.h>

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <span>

namespace KV::GP {

/// A storage in a heap buffer of its own, which grows, or in the caller's memory, which does not. Reads and seeks reach
/// to the capacity; what was never written reads as zero. One thread at a time.
class MemoryStorage final : public IStorage {
public:
    /// Works on the caller's memory in place.
    bool attach(StorageMode newMode, void* data, std::uint64_t size);

    /// As above for memory that must not change: whatever the mode, a write fails.
    bool attach(StorageMode newMode, const void* data, std::uint64_t size);

    /// Owns `size` bytes and grows by `growthFactor` times its capacity. False, with nothing changed, without memory.
    bool open(StorageMode newMode, std::uint64_t size, float growthFactor);

    /// Owns `initialSize` bytes (one step if that is 0) and grows to multiples of `growthStep`.
    bool openWithStep(StorageMode newMode, std::uint64_t initialSize, std::uint64_t growthStep);

    void close();

    std::uint64_t read(void* destination, std::uint64_t count) override;
    std::uint64_t write(const void* source, std::uint64_t count) override;
    std::int64_t getPosition() override;
    void setPosition(std::int64_t offset, SeekOrigin origin) override;

    /// The capacity, not the number of bytes written.
    std::uint64_t getSize() override { return capacity; }

    std::uint8_t* getBuffer() noexcept { return buffer; }
    const std::uint8_t* getBuffer() const noexcept { return buffer; }

    /// The highest position written; after attach, the whole size.
    std::uint64_t getDataSize() const noexcept { return dataSize; }
    std::span<const std::uint8_t> getData() const noexcept { return {buffer, dataSize}; }

    /// Makes the data end at the position.
    void truncate() noexcept;

private:
    struct Free {
        void operator()(std::uint8_t* memory) const noexcept { std::free(memory); }
    };
    using OwnedBuffer = std::unique_ptr<std::uint8_t, Free>;

    static OwnedBuffer allocateZeroed(std::uint64_t size) noexcept;
    std::uint64_t capacityFor(std::uint64_t needed) const noexcept;
    bool growFor(std::uint64_t count);
    void advance(std::uint64_t count) noexcept;

    OwnedBuffer owned;
    std::uint8_t* buffer = nullptr;
    bool readOnly = false;
    std::uint64_t capacity = 0;
    std::uint64_t dataSize = 0;
    std::uint64_t position = 0;
    std::uint64_t step = 0;
    float factor = 0.0f;
};

} // namespace KV::GP

#pragma once

#include <gp/IStorage.h>

#include <memory>

namespace KV::GP {

/// A window onto a byte range of another storage, whose position it shares. Reads stop at the window's end, which
/// shows only in their count; writes are not clipped. One thread at a time.
class RangeLimitingStorage : public IStorage {
public:
    /// A length of 0 runs to the end of the inner storage, which must already be positioned inside the window.
    bool open(std::uint64_t rangeOffset, std::uint64_t rangeLength, IStorage& innerStorage);

    /// As above, and the window owns the inner storage.
    bool open(std::uint64_t rangeOffset, std::uint64_t rangeLength, std::unique_ptr<IStorage> innerStorage);

    void close();

    std::uint64_t read(void* destination, std::uint64_t count) override;
    std::uint64_t write(const void* source, std::uint64_t count) override;
    std::int64_t getPosition() override;
    void setPosition(std::int64_t distance, SeekOrigin origin) override;
    std::uint64_t getSize() override;

private:
    bool moveInner(std::int64_t distance, SeekOrigin origin);

    IStorage* inner = nullptr;
    std::unique_ptr<IStorage> ownedInner;
    std::uint64_t offset = 0;
    std::uint64_t length = 0;
};

} // namespace KV::GP

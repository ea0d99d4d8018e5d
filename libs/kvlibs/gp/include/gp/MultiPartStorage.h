#pragma once

#include <gp/FileStorage.h>

#include <limits>
#include <memory>
#include <vector>

namespace KV::GP {

/// Presents numbered parts as one sequence of bytes. While writing, a part takes bytes up to a limit and then the next
/// is made. A derived class says where the parts are. One thread at a time.
template <typename Part>
class MultiPartStorage : public IStorage {
public:
    static constexpr std::uint64_t noLimit = std::numeric_limits<std::int64_t>::max();

    bool isOpen() const override { return !parts.empty(); }

    /// A read that starts at the end sets the end state; one that runs over it fails and leaves no position.
    std::uint64_t read(void* destination, std::uint64_t count) override;

    /// Writing no bytes is an error. Answers 0 when it cannot go on to another part, whatever it had stored before.
    std::uint64_t write(const void* source, std::uint64_t count) override;

    std::int64_t getPosition() override;
    void setPosition(std::int64_t offset, SeekOrigin origin) override;
    std::uint64_t getSize() override;

    /// Puts the part into its slot, making room for that if need be.
    virtual bool openPart(std::int32_t index) = 0;
    virtual void closePart(std::int32_t index);

    /// False when written bytes did not reach their part.
    virtual bool close();
    virtual void flush() {}

    /// Which part holds the byte at an offset, and where that part starts.
    virtual bool locate(std::uint64_t offset, std::int32_t& partIndex, std::uint64_t& partStart) = 0;

    virtual std::uint64_t getPartSize(std::int32_t index);
    std::uint64_t getPartCapacity(std::int32_t index);
    std::uint64_t getPartOffset(std::int32_t index);

    std::uint64_t getMaxPartSize() const noexcept { return maxPartSize; }
    void setMaxPartSize(std::uint64_t limit) noexcept { maxPartSize = limit; }

    /// Two values that the storage only keeps for its user.
    std::uint64_t getLimitA() const noexcept { return limitA; }
    void setLimitA(std::uint64_t limit) noexcept { limitA = limit; }
    std::uint64_t getLimitB() const noexcept { return limitB; }
    void setLimitB(std::uint64_t limit) noexcept { limitB = limit; }

protected:
    std::int32_t getPartCount() const noexcept { return static_cast<std::int32_t>(parts.size()); }

    /// Null unless that part is open.
    Part* partAt(std::int32_t index) const noexcept;

    /// Opens the part if need be, and moves to its start.
    bool selectPart(std::int32_t index);

    /// One slot for each part, empty while that part is not open.
    std::vector<std::unique_ptr<Part>> parts;

    /// The sizes of the parts may be out of date.
    bool unflushed = false;

private:
    static constexpr std::int32_t noPart = -1;

    bool selectOrFail(std::int32_t index);
    std::uint64_t bytesBefore(std::uint64_t partEnd);
    void seekThroughParts(std::uint64_t target);

    std::uint64_t limitA = noLimit;
    std::uint64_t limitB = noLimit;
    std::uint64_t maxPartSize = noLimit;
    std::uint64_t currentStart = 0;
    std::int32_t currentIndex = noPart;
};

extern template class MultiPartStorage<FileStorage>;

} // namespace KV::GP

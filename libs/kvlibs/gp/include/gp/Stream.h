#pragma once

#include <gp/IStorage.h>

#include <string>
#include <string_view>

namespace KV::GP {

/// Turns typed values into the bytes of a storage and back. Position and errors live in the storage; bytes that it does
/// not deliver read as zero. Without a storage nothing is read or written. One thread at a time.
class Stream {
public:
    /// Every other byte order is big-endian too.
    static constexpr std::int32_t littleEndian = 1;
    static constexpr std::int32_t bigEndian = 2;

    explicit Stream(IStorage* initialStorage = nullptr) noexcept : storage(initialStorage) {}
    virtual ~Stream() = default;
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;

    void setByteOrder(std::int32_t order) noexcept { byteOrder = order; }
    std::int32_t getByteOrder() const noexcept { return byteOrder; }
    void setStorage(IStorage* newStorage) noexcept { storage = newStorage; }
    IStorage* getStorage() const noexcept { return storage; }

    std::uint8_t readUInt8();
    std::uint16_t readUInt16();
    std::uint32_t readUInt32();
    std::uint64_t readUInt64();
    float readFloat();

    /// A 32-bit length, then the bytes. A shortfall of up to 64 KiB is filled with zeros; a larger one means that the
    /// length is damaged, and the text ends where the data did.
    std::string readString();

    /// A 32-bit count, then UTF-16 units; answers UTF-8. A shortfall is treated as by readString.
    std::string readUTF16String();
    /// The same record, its units as they are.
    std::u16string readUTF16Units();

    /// Each answers the count that the storage reported for its last write.
    std::uint64_t writeUInt8(std::uint8_t value);
    std::uint64_t writeInt8(std::int8_t value);
    std::uint64_t writeUInt16(std::uint16_t value);
    std::uint64_t writeUInt32(std::uint32_t value);
    std::uint64_t writeUInt64(std::uint64_t value);
    std::uint64_t writeFloat(float value);
    std::uint64_t writeBytes(const void* data, std::uint64_t count);
    std::uint64_t writeString(std::string_view text);
    void writeUTF16String(std::string_view utf8);
    void writeUTF16Units(std::u16string units);

private:
    template <typename Unsigned>
    Unsigned readValue();
    template <typename Unsigned>
    Unsigned ordered(Unsigned value) const noexcept;

    IStorage* storage;
    std::int32_t byteOrder = littleEndian;
};

} // namespace KV::GP

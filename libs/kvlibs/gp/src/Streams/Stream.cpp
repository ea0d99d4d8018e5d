#include <gp/Stream.h>

#include <gp/TextConversion.h>

#include <boost/endian/conversion.hpp>

#include <algorithm>
#include <array>
#include <bit>
#include <span>

namespace KV::GP {

namespace {

constexpr std::size_t pieceBytes = 64 * 1024;
constexpr std::size_t maxPaddingBytes = 64 * 1024;
constexpr std::size_t localUnits = 1024;

std::uint64_t readFrom(IStorage* storage, void* destination, std::uint64_t count)
{
    return storage ? storage->read(destination, count) : 0;
}

/// Takes memory only as the data arrives, as the count may be damaged.
template <typename Text>
Text readUnits(IStorage* storage, std::size_t count)
{
    constexpr std::size_t unitBytes = sizeof(typename Text::value_type);
    Text text;
    while (text.size() < count) {
        const std::size_t start = text.size();
        const std::size_t wanted = std::min(count - start, pieceBytes / unitBytes);
        text.resize(start + wanted);
        const std::size_t delivered = readFrom(storage, text.data() + start, wanted * unitBytes);
        if (delivered < wanted * unitBytes) {
            const std::size_t shortfall = (count - start) * unitBytes - delivered;
            text.resize(shortfall <= maxPaddingBytes ? count : start + delivered / unitBytes);
            break;
        }
    }
    return text;
}

void swapBytes(std::span<char16_t> units)
{
    for (char16_t& unit : units)
        unit = static_cast<char16_t>(unit << 8 | unit >> 8);
}

} // namespace

template <typename Unsigned>
Unsigned Stream::ordered(Unsigned value) const noexcept
{
    return byteOrder == littleEndian ? value : boost::endian::endian_reverse(value);
}

template <typename Unsigned>
Unsigned Stream::readValue()
{
    Unsigned value = 0;
    readFrom(storage, &value, sizeof value);
    return ordered(value);
}

std::uint8_t Stream::readUInt8()
{
    return readValue<std::uint8_t>();
}

std::uint16_t Stream::readUInt16()
{
    return readValue<std::uint16_t>();
}

std::uint32_t Stream::readUInt32()
{
    return readValue<std::uint32_t>();
}

std::uint64_t Stream::readUInt64()
{
    return readValue<std::uint64_t>();
}

float Stream::readFloat()
{
    return std::bit_cast<float>(readUInt32());
}

std::string Stream::readString()
{
    return readUnits<std::string>(storage, readUInt32());
}

std::string Stream::readUTF16String()
{
    const auto decode = [this](std::span<char16_t> units) {
        if (byteOrder != littleEndian)
            swapBytes(units);
        return utf16RangeToUTF8(units.data(), units.size());
    };

    const std::size_t count = readUInt32();
    if (count == 0)
        return {};
    if (count >= localUnits) {
        auto units = readUnits<std::u16string>(storage, count);
        return decode(units);
    }
    std::array<char16_t, localUnits> units{};
    readFrom(storage, units.data(), count * sizeof(char16_t));
    return decode({units.data(), count});
}

std::u16string Stream::readUTF16Units()
{
    std::u16string units = readUnits<std::u16string>(storage, readUInt32());
    if (byteOrder != littleEndian)
        swapBytes(units);
    return units;
}

std::uint64_t Stream::writeBytes(const void* data, std::uint64_t count)
{
    return storage ? storage->write(data, count) : 0;
}

std::uint64_t Stream::writeUInt8(std::uint8_t value)
{
    return writeBytes(&value, sizeof value);
}

std::uint64_t Stream::writeInt8(std::int8_t value)
{
    return writeBytes(&value, sizeof value);
}

std::uint64_t Stream::writeUInt16(std::uint16_t value)
{
    value = ordered(value);
    return writeBytes(&value, sizeof value);
}

std::uint64_t Stream::writeUInt32(std::uint32_t value)
{
    value = ordered(value);
    return writeBytes(&value, sizeof value);
}

std::uint64_t Stream::writeUInt64(std::uint64_t value)
{
    value = ordered(value);
    return writeBytes(&value, sizeof value);
}

std::uint64_t Stream::writeFloat(float value)
{
    return writeUInt32(std::bit_cast<std::uint32_t>(value));
}

std::uint64_t Stream::writeString(std::string_view text)
{
    const std::uint64_t lengthBytes = writeUInt32(static_cast<std::uint32_t>(text.size()));
    return text.empty() ? lengthBytes : writeBytes(text.data(), text.size());
}

void Stream::writeUTF16String(std::string_view utf8)
{
    writeUTF16Units(makeWideString(utf8));
}

void Stream::writeUTF16Units(std::u16string units)
{
    writeUInt32(static_cast<std::uint32_t>(units.size()));
    if (units.empty())
        return;
    if (byteOrder != littleEndian)
        swapBytes(units);
    writeBytes(units.data(), units.size() * sizeof(char16_t));
}

} // namespace KV::GP

#include <gp/MemoryStorage.h>

#include <algorithm>
#include <cstring>
#include <new>

namespace KV::GP {

namespace {

/// More than any address space holds, and small enough that sums of two sizes cannot wrap.
constexpr std::uint64_t sizeLimit = std::uint64_t{1} << 48;

} // namespace

MemoryStorage::OwnedBuffer MemoryStorage::allocateZeroed(std::uint64_t size) noexcept
{
    if (size >= sizeLimit)
        return nullptr;
    return OwnedBuffer(static_cast<std::uint8_t*>(std::calloc(std::max<std::uint64_t>(size, 1), 1)));
}

bool MemoryStorage::attach(StorageMode newMode, void* data, std::uint64_t size)
{
    close();
    buffer = static_cast<std::uint8_t*>(data);
    capacity = dataSize = size;
    mode = newMode;
    state = StorageState::Ok;
    return true;
}

bool MemoryStorage::attach(StorageMode newMode, const void* data, std::uint64_t size)
{
    attach(newMode, const_cast<void*>(data), size);
    readOnly = true;
    return true;
}

bool MemoryStorage::open(StorageMode newMode, std::uint64_t size, float growthFactor)
{
    OwnedBuffer memory = allocateZeroed(size);
    if (!memory)
        return false;
    attach(newMode, memory.get(), size);
    owned = std::move(memory);
    dataSize = 0;
    factor = growthFactor;
    return true;
}

bool MemoryStorage::openWithStep(StorageMode newMode, std::uint64_t initialSize, std::uint64_t growthStep)
{
    if (!open(newMode, initialSize != 0 ? initialSize : growthStep, 0.0f))
        return false;
    step = growthStep;
    return true;
}

void MemoryStorage::close()
{
    owned.reset();
    buffer = nullptr;
    readOnly = false;
    capacity = dataSize = position = step = 0;
    factor = 0.0f;
    mode = StorageMode::None;
    state = StorageState::Closed;
}

std::uint64_t MemoryStorage::read(void* destination, std::uint64_t count)
{
    if (!isUsable())
        return 0;
    if (count > capacity - position) {
        count = capacity - position;
        setError();
    }
    if (count != 0)
        std::memcpy(destination, buffer + position, count);
    advance(count);
    return count;
}

std::uint64_t MemoryStorage::write(const void* source, std::uint64_t count)
{
    if (readOnly)
        setError();
    if (!isUsable())
        return 0;
    if (count > capacity - position && !growFor(count)) {
        count = capacity - position;
        setError();
    }
    if (count != 0) {
        std::memcpy(buffer + position, source, count);
        dataSize = std::max(dataSize, position + count);
    }
    advance(count);
    return count;
}

void MemoryStorage::advance(std::uint64_t count) noexcept
{
    position += count;
    if (position == capacity && state != StorageState::Error)
        state = StorageState::End;
}

std::uint64_t MemoryStorage::capacityFor(std::uint64_t needed) const noexcept
{
    if (step != 0)
        return (needed - 1) / step * step + step;
    std::uint64_t size = capacity;
    while (size < needed) {
        const float increase = std::min(static_cast<float>(size) * factor, static_cast<float>(sizeLimit));
        size += std::max<std::uint64_t>(static_cast<std::uint64_t>(increase), 1);
    }
    return size;
}

bool MemoryStorage::growFor(std::uint64_t count)
{
    if (!owned || !(step != 0 || factor > 0.0f))
        return false;
    const std::uint64_t size = count < sizeLimit ? capacityFor(position + count) : sizeLimit;
    OwnedBuffer larger = allocateZeroed(size);
    if (!larger)
        throw std::bad_alloc();

    // The write that asked for the room covers everything after the position.
    std::memcpy(larger.get(), buffer, position);
    owned = std::move(larger);
    buffer = owned.get();
    capacity = size;
    state = StorageState::Ok;
    return true;
}

std::int64_t MemoryStorage::getPosition()
{
    return isOpen() ? static_cast<std::int64_t>(position) : -1;
}

void MemoryStorage::setPosition(std::int64_t offset, SeekOrigin origin)
{
    if (!isOpen() || (origin == SeekOrigin::Current && !isUsable()))
        return;

    // A target before the beginning wraps to one far beyond the end.
    const auto distance = static_cast<std::uint64_t>(offset);
    std::uint64_t target = position;
    if (origin == SeekOrigin::Begin)
        target = distance;
    else if (origin == SeekOrigin::Current)
        target = position + distance;
    else if (origin == SeekOrigin::End)
        target = capacity + distance;

    if (target > capacity)
        return setError();
    position = target;
    state = position == capacity ? StorageState::End : StorageState::Ok;
}

void MemoryStorage::truncate() noexcept
{
    if (owned && position < dataSize)
        std::memset(buffer + position, 0, dataSize - position);
    dataSize = position;
}

} // namespace KV::GP

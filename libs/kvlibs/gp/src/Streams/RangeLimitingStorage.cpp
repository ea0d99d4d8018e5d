#include <gp/RangeLimitingStorage.h>

#include <algorithm>

namespace KV::GP {

bool RangeLimitingStorage::open(std::uint64_t rangeOffset, std::uint64_t rangeLength, IStorage& innerStorage)
{
    close();
    inner = &innerStorage;
    offset = rangeOffset;
    length = rangeLength;
    if (getPosition() < 0) {
        close();
        return false;
    }
    mode = inner->getMode();
    state = StorageState::Ok;
    return true;
}

bool RangeLimitingStorage::open(std::uint64_t rangeOffset, std::uint64_t rangeLength,
                                std::unique_ptr<IStorage> innerStorage)
{
    if (!innerStorage || !open(rangeOffset, rangeLength, *innerStorage))
        return false;
    ownedInner = std::move(innerStorage);
    return true;
}

void RangeLimitingStorage::close()
{
    ownedInner.reset();
    inner = nullptr;
    mode = StorageMode::None;
    state = StorageState::Closed;
}

std::uint64_t RangeLimitingStorage::read(void* destination, std::uint64_t count)
{
    if (!isUsable())
        return 0;
    if (length != 0) {
        const std::int64_t position = getPosition();
        if (position < 0)
            return 0;
        count = std::min(count, length - static_cast<std::uint64_t>(position));
    }
    return inner->read(destination, count);
}

std::uint64_t RangeLimitingStorage::write(const void* source, std::uint64_t count)
{
    return isUsable() ? inner->write(source, count) : 0;
}

std::int64_t RangeLimitingStorage::getPosition()
{
    const std::int64_t innerPosition = inner ? inner->getPosition() : -1;
    if (innerPosition < 0 || static_cast<std::uint64_t>(innerPosition) < offset)
        return -1;
    const std::uint64_t position = static_cast<std::uint64_t>(innerPosition) - offset;
    return length != 0 && position > length ? -1 : static_cast<std::int64_t>(position);
}

bool RangeLimitingStorage::moveInner(std::int64_t distance, SeekOrigin origin)
{
    const bool fromEnd = origin == SeekOrigin::End;
    if (distance < 0 && (origin == SeekOrigin::Begin || fromEnd))
        return false;

    const auto bytes = static_cast<std::uint64_t>(distance);
    if (origin == SeekOrigin::Begin) {
        inner->setPosition(static_cast<std::int64_t>(offset + bytes), SeekOrigin::Begin);
    } else if (fromEnd && length != 0) {
        if (bytes > length)
            return false;
        inner->setPosition(static_cast<std::int64_t>(offset + length - bytes), SeekOrigin::Begin);
    } else if (fromEnd || origin == SeekOrigin::Current) {
        inner->setPosition(distance, origin);
    }
    return true;
}

void RangeLimitingStorage::setPosition(std::int64_t distance, SeekOrigin origin)
{
    if (!inner)
        return;
    if (!moveInner(distance, origin))
        return setError();

    state = inner->getState();
    if (state != StorageState::Ok)
        return;
    const std::int64_t position = getPosition();
    if (position < 0)
        setError();
    else if (length != 0 && static_cast<std::uint64_t>(position) == length)
        state = StorageState::End;
}

std::uint64_t RangeLimitingStorage::getSize()
{
    const std::uint64_t innerSize = inner ? inner->getSize() : 0;
    const std::uint64_t available = innerSize > offset ? innerSize - offset : 0;
    return length != 0 ? std::min(length, available) : available;
}

} // namespace KV::GP

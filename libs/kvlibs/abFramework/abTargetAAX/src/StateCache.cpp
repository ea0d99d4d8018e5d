/*
 * Keeps the last serialised state so that asking for its size and then its bytes needs one
 * serialisation. refresh writes or reuses it and copyTo hands it out, both under the mutex.
 */
#include <ab/aax/StateCache.h>

#include <ab/IInstrument.h>

#include <cstring>

namespace KV::AAX {

namespace {

constexpr std::uint64_t initialCapacity = 262144;

} // namespace

std::optional<std::int32_t> StateCache::refresh(AB::IInstrument& instrument, std::chrono::nanoseconds now)
{
    const std::lock_guard lock(mutex);
    std::optional<std::string> current = instrument.getStateFingerprint();
    // Reuse needs a known, equal fingerprint and an age of at most lifetime; without a fingerprint
    // the state is written again.
    if (size && current && current == fingerprint && now - madeAt <= lifetime)
        return size;

    // Cleared first, so that after a failure copyTo can't hand out half-written or outdated bytes.
    size.reset();
    if (!serialise(instrument))
        return std::nullopt;

    // A state that automation changed while it was being written matches no fingerprint.
    fingerprint = current == instrument.getStateFingerprint() ? std::move(current) : std::nullopt;
    madeAt = now;
    size = static_cast<std::int32_t>(stream.getMemoryStorage().getDataSize());
    return size;
}

bool StateCache::serialise(AB::IInstrument& instrument)
{
    GP::MemoryStorage& storage = stream.getMemoryStorage();
    // The host takes sizes as signed 32-bit numbers, so a larger state counts as a failure.
    return storage.open(GP::StorageMode::ReadWrite, initialCapacity, 1.0f) && instrument.getChunk(stream) &&
           storage.isUsable() && storage.getDataSize() <= INT32_MAX;
}

std::optional<std::int32_t> StateCache::copyTo(std::span<std::byte> destination) const
{
    const std::lock_guard lock(mutex);
    if (!size || static_cast<std::size_t>(*size) > destination.size())
        return std::nullopt;
    if (*size > 0)
        std::memcpy(destination.data(), stream.getMemoryStorage().getBuffer(), *size);
    return size;
}

} // namespace KV::AAX

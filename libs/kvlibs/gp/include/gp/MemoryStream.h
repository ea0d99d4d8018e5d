#pragma once

#include <gp/MemoryStorage.h>
#include <gp/Stream.h>

namespace KV::GP {

/// A stream with a memory storage of its own, which starts closed. One thread at a time.
template <typename StreamType>
class MemoryStreamBase : public StreamType {
public:
    MemoryStreamBase() { this->setStorage(&memoryStorage); }

    MemoryStorage& getMemoryStorage() noexcept { return memoryStorage; }
    const MemoryStorage& getMemoryStorage() const noexcept { return memoryStorage; }

private:
    MemoryStorage memoryStorage;
};

class MemoryStream : public MemoryStreamBase<Stream> {};

} // namespace KV::GP

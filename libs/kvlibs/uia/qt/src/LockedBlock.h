#pragma once

#include <windows/GlobalMemory.h>

#include <algorithm>
#include <span>

namespace KV::UIA {

/// The bytes of a global memory block, for as long as it lives; none for what is no block.
class LockedBlock {
public:
    explicit LockedBlock(HGLOBAL block)
        : bytes(static_cast<std::byte*>(GlobalLock(block)), GlobalSize(block)), block(block)
    {
    }
    ~LockedBlock() { GlobalUnlock(block); }
    LockedBlock(const LockedBlock&) = delete;
    LockedBlock& operator=(const LockedBlock&) = delete;

    const std::span<std::byte> bytes;

private:
    HGLOBAL block;
};

/// All the whole units in some bytes, which need not be aligned.
template <typename Unit>
std::basic_string<Unit> unitsIn(std::span<const std::byte> bytes)
{
    std::basic_string<Unit> units(bytes.size() / sizeof(Unit), 0);
    std::ranges::copy(bytes.first(units.size() * sizeof(Unit)), reinterpret_cast<std::byte*>(units.data()));
    return units;
}

} // namespace KV::UIA

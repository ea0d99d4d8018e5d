#pragma once

#include <cstdint>

namespace KV::SOUND {

/// The outcome of reading or writing a part of a container. A plain value, for any thread.
class Status {
public:
    enum Code : std::uint32_t {
        ok = 0,
        okChildrenNotRead = 1, ///< The depth limit stopped the read before the item's child list.
        readFailed = 2,        ///< A sound-information record is damaged.
        badItemHeader = 4,
        unsupportedVersion = 6,
        notSupported = 8, ///< Also: an item's body could not be produced or consumed.
        cannotOpen = 9,   ///< Also: the data ended early, or did not all reach its destination.
        unknownItemType = 11,
        itemBodyNotLoaded = 12,
        subtreeSizeMismatch = 13,
        noSkippedBodyRecord = 14,
    };

    constexpr Status(Code code = ok) noexcept : value(code) {}

    constexpr Code code() const noexcept { return value; }
    constexpr bool isOk() const noexcept { return value <= okChildrenNotRead; }

    friend constexpr bool operator==(Status, Status) = default;

private:
    Code value;
};

} // namespace KV::SOUND

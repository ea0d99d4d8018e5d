#pragma once

#include <cstdint>
#include <string>

namespace KV::GP {

/// One logical drive. Any thread.
struct Volume {
    enum class Kind { Unknown = 0, Fixed = 1, Optical = 2, Floppy = 4, Removable = 8, Remote = 16, Virtual = 32 };

    /// Both are 0 when the system cannot tell. Optical, remote and virtual volumes count as full.
    std::uint64_t getFreeSpaceKiB() const;
    std::uint64_t getTotalSpaceKiB() const;

    bool operator==(const Volume&) const = default;

    std::string root; ///< Such as "C:".
    Kind kind = Kind::Unknown;
};

} // namespace KV::GP

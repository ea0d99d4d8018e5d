#pragma once

#include <windows/Volumes.h>

#include <array>
#include <filesystem>
#include <optional>

namespace windows {

struct Drive {
    std::string source; ///< The device or the share.
    std::filesystem::path mountPoint;
    std::filesystem::path deviceFolder; ///< In sysfs.
    UINT type;

    bool operator==(const Drive&) const = default;
};

/// By letter, from A.
using DriveTable = std::array<std::optional<Drive>, 26>;

std::filesystem::path mountTablePath();

/// The drives as the mount table has them now. Any thread.
DriveTable currentDrives();

} // namespace windows

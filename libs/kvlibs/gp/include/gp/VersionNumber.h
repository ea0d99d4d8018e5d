#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace KV::GP {

/// A semantic version, or one in the older style "1.3.7 (R34)" with a build number. Any thread.
struct VersionNumber {
    VersionNumber() = default;
    VersionNumber(std::uint32_t majorNumber, std::uint32_t minorNumber, std::uint32_t patchNumber,
                  std::vector<std::string> identifiers = {}, std::string metadata = {});

    /// From major * 10000000 + minor * 100000 + patch.
    static VersionNumber fromInteger(std::int32_t value);

    /// 0.0.0 for a text that is no version. Throws std::out_of_range for a number beyond 31 bits.
    static VersionNumber parse(const std::string& text);

    /// The fourth component is the pre-release identifiers or the build number, the fifth the metadata.
    static std::string toString(const VersionNumber& version, std::uint32_t components);

    /// -1, 0 or 1. Metadata never counts, and the build number only when both or neither have one. Throws
    /// std::out_of_range for numeric identifiers beyond 31 bits.
    static int compare(const VersionNumber& a, const VersionNumber& b);

    std::uint32_t major = 0;
    std::uint32_t minor = 0;
    std::uint32_t patch = 0;
    std::uint32_t build = 0;
    std::vector<std::string> preRelease;
    std::string buildMetadata;
    bool hasBuild = false;
};

} // namespace KV::GP

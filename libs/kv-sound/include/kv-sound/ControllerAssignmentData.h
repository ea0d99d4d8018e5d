#pragma once

#include <gp/Stream.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace KV::SOUND {

/// Stands in place of an assignment's name when the name is made automatically.
inline constexpr std::string_view autonameMarker = "<{[autoname]}>";

/// Ties a host index to a client index.
struct ControllerAssignment {
    std::string name;
    float min = 0.0f;
    float max = 1.0f;
    std::uint32_t clientIndex = 0;
    std::uint32_t hostIndex = 0;

    bool operator==(const ControllerAssignment&) const = default;
};

struct ControllerPage {
    std::string name;
    std::vector<ControllerAssignment> entries;

    void write(GP::Stream& stream) const;
    bool read(GP::Stream& stream);

    bool operator==(const ControllerPage&) const = default;
};

/// A preset's controller assignments, in named pages. A plain value, for any thread.
struct ControllerAssignmentData {
    std::vector<ControllerPage> pages;

    bool write(GP::Stream& stream) const;

    /// Appends the stored pages. On failure, those before the damaged one stay.
    bool read(GP::Stream& stream);
};

} // namespace KV::SOUND

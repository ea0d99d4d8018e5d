#pragma once

#include <ab/ChannelLayout.h>

#include <string>

namespace KV::AB {

/// What an instrument tells the host about one audio input or output. A plain value.
struct PinProperties {
    /// Set by the caller: how long a name it has room for.
    std::int32_t maxNameLength = 0;
    std::string name{};
    ChannelLayout layout = ChannelLayout::None;

    bool operator==(const PinProperties&) const = default;
};

} // namespace KV::AB

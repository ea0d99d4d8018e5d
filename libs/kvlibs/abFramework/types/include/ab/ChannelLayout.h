#pragma once

#include <cstdint>

namespace KV::AB {

/// What the channels of an audio block stand for.
enum class ChannelLayout : std::int32_t {
    None = 0,
    Mono = 1,
    Stereo = 2,
    LeftCentreRight = 3,
    ThreeChannels = 4,
    Quadraphonic = 5,
    Surround50 = 6,
    Surround51 = 7,
    Surround61 = 8,
    Surround71 = 9,
    Unknown = 255,
};

/// A layout without a name counts as eight channels.
std::uint32_t channelLayoutChannelCount(ChannelLayout layout) noexcept;

/// `Unknown` for more than eight channels.
ChannelLayout channelCountToChannelLayout(std::uint32_t channelCount) noexcept;

} // namespace KV::AB

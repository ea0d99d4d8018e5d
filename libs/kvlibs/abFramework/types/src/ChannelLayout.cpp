/*
 * Converts between layouts and channel counts through two lookup tables, which are not exact
 * inverses: `ThreeChannels` gives 3, and 3 gives `LeftCentreRight`.
 */
#include <ab/ChannelLayout.h>

#include <array>

namespace KV::AB {

std::uint32_t channelLayoutChannelCount(ChannelLayout layout) noexcept
{
    constexpr std::array<std::uint32_t, 10> counts = {0, 1, 2, 3, 3, 4, 5, 6, 7, 8};
    // As unsigned, a negative value becomes large and falls to the last entry, 8, as `Unknown`
    // does.
    const auto number = static_cast<std::uint32_t>(layout);
    return number < counts.size() ? counts[number] : counts.back();
}

ChannelLayout channelCountToChannelLayout(std::uint32_t channelCount) noexcept
{
    using enum ChannelLayout;
    constexpr std::array layouts = {None,       Mono,       Stereo,     LeftCentreRight, Quadraphonic,
                                    Surround50, Surround51, Surround61, Surround71};
    return channelCount < layouts.size() ? layouts[channelCount] : Unknown;
}

} // namespace KV::AB

#include <dsp/effects/QuadDelay.h>

#include <algorithm>

namespace KV::DSP {
namespace {

/// A cache line between the rings keeps them from all falling into the same cache set. It also holds the copy of
/// each ring's first samples.
constexpr std::size_t padding = 16;

std::uint32_t ringSizeFor(Float4 lengths)
{
    const float longest = std::max({lengths[0], lengths[1], lengths[2], lengths[3]});
    return std::bit_ceil(static_cast<std::uint32_t>(longest) + 1);
}

} // namespace

QuadDelay::QuadDelay(Float4 baseLengths)
    : lengths(baseLengths), mask(ringSizeFor(baseLengths) - 1), stride(mask + 1 + padding), samples(4 * stride)
{
    const auto ring = static_cast<std::uint32_t>(stride);
    ringStarts = Unsigned4{0, ring, 2 * ring, 3 * ring};
    masks = Unsigned4{mask, mask, mask, mask};
}

void QuadDelay::clear() noexcept
{
    std::fill(samples.begin(), samples.end(), 0.0f);
    pending.fill(Float4{});
    lastOutput = Float4{};
}

} // namespace KV::DSP

#pragma once

#include <dsp/primitives/SineSeriesClipper.h>

#include <array>
#include <type_traits>
#include <utility>

namespace KV::DSP {

/// `step(pair)` for every pair in turn, written out in one stream of instructions so that the pairs' chains of
/// dependent steps overlap. The results in an array, where the step returns one.
template <std::size_t Pairs, typename Step>
[[gnu::always_inline]] inline auto eachPair(const Step& step) noexcept
{
    return [&]<std::size_t... pair>(std::index_sequence<pair...>)
    {
        if constexpr (std::is_void_v<decltype(step(std::size_t{}))>)
            (step(pair), ...);
        else
            return std::array{step(pair)...};
    }
    (std::make_index_sequence<Pairs>{});
}

/// `SineSeriesClipper::processSideBySide` of one or two pairs, the clippers of each pair next to each other.
template <std::size_t Pairs>
[[gnu::always_inline]] inline std::array<Float4, Pairs>
clipPairsSideBySide(const std::array<SineSeriesClipper*, 2 * Pairs>& clippers,
                    const std::array<Float4, Pairs>& inputs) noexcept
{
    static_assert(Pairs == 1 || Pairs == 2);
    if constexpr (Pairs == 1)
        return {SineSeriesClipper::processSideBySide(*clippers[0], *clippers[1], inputs[0])};
    else
        return SineSeriesClipper::processTwoPairsSideBySide(*clippers[0], *clippers[1], inputs[0], *clippers[2],
                                                            *clippers[3], inputs[1]);
}

} // namespace KV::DSP

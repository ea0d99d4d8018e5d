/*
 * Finds a rate that the instrument accepts by trying candidates in a fixed order, where the first
 * one accepted wins and 0 stands for none.
 */
#include "InternalRate.h"

#include <ab/IInstrument.h>

namespace KV::AB {

namespace {

struct Ratio {
    std::uint64_t multiplier;
    std::uint64_t divisor;
};

/// Lower rates come first, as they cost less.
constexpr Ratio ratios[] = {{1, 1}, {1, 2}, {2, 3}, {3, 4}, {1, 3}, {1, 4}, {2, 1}, {3, 2}, {4, 3}, {3, 1}, {4, 1}};
constexpr std::uint32_t commonRates[] = {44100, 48000};

std::uint32_t firstAcceptedRatioOf(const IInstrument& instrument, std::uint32_t rate)
{
    for (const Ratio& ratio : ratios) {
        // The product is taken in 64 bits so that it cannot overflow, and the division truncates,
        // which can give 0 for a tiny rate.
        const auto candidate = static_cast<std::uint32_t>(rate * ratio.multiplier / ratio.divisor);
        if (candidate > 0 && instrument.acceptsSampleRate(candidate))
            return candidate;
    }
    return 0;
}

} // namespace

std::uint32_t chooseInternalRate(const IInstrument& instrument, std::uint32_t hostRate)
{
    if (hostRate == 0)
        return 0;
    if (const std::uint32_t rate = firstAcceptedRatioOf(instrument, hostRate))
        return rate;
    for (const std::uint32_t common : commonRates) {
        if (instrument.acceptsSampleRate(common))
            return common;
    }
    // An instrument that accepts only 22050 under a 48000 host gets here, and 44100 at 1:2 serves
    // it.
    for (const std::uint32_t common : commonRates) {
        if (const std::uint32_t rate = firstAcceptedRatioOf(instrument, common))
            return rate;
    }
    return 0;
}

} // namespace KV::AB

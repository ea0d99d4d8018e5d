#include <dsp/primitives/Float4.h>

namespace KV::DSP {
namespace {

template <std::size_t Count>
constexpr std::array<Float4, Count> inEveryLane(const std::array<float, Count>& values) noexcept
{
    std::array<Float4, Count> vectors{};
    for (std::size_t i = 0; i < Count; ++i)
        vectors[i] = broadcast(values[i]);
    return vectors;
}

} // namespace

// Constant initialisation: ready before any code that runs at start-up.
constinit const std::array<Float4, laneValues.size()> laneValuesInEveryLane = inEveryLane(laneValues);
constinit const std::array<Float4, decibelSeries.size()> decibelSeriesInEveryLane = inEveryLane(decibelSeries);
constinit const std::array<Float4, exponentialSeries.size()> exponentialSeriesInEveryLane =
    inEveryLane(exponentialSeries);

} // namespace KV::DSP

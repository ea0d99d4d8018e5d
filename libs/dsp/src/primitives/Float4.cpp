/*
 * Holds tables of series coefficients and weights with each number repeated in every lane, so that
 * vector code can use an entry without broadcasting it first. One overload of inEveryLane converts
 * a flat array, and the other applies it to each row of a nested one.
 */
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

template <std::size_t Rows, std::size_t Count>
constexpr std::array<std::array<Float4, Count>, Rows>
inEveryLane(const std::array<std::array<float, Count>, Rows>& rows) noexcept
{
    std::array<std::array<Float4, Count>, Rows> vectors{};
    for (std::size_t row = 0; row < Rows; ++row)
        vectors[row] = inEveryLane(rows[row]);
    return vectors;
}

} // namespace

// Constant initialisation: ready before any code that runs at start-up.
constinit const std::array<Float4, laneValues.size()> laneValuesInEveryLane = inEveryLane(laneValues);
constinit const std::array<Float4, decibelSeries.size()> decibelSeriesInEveryLane = inEveryLane(decibelSeries);
constinit const std::array<Float4, exponentialSeries.size()> exponentialSeriesInEveryLane =
    inEveryLane(exponentialSeries);
constinit const std::array<Float4, modernSaturationSeries.size()> modernSaturationSeriesInEveryLane =
    inEveryLane(modernSaturationSeries);
// The row overload is used here: a row of four weights becomes four vectors of one weight each,
// not a single vector holding four different weights.
constinit const std::array<std::array<Float4, 4>, lagrangeWeightsBySample.size()> lagrangeWeightsBySampleInEveryLane =
    inEveryLane(lagrangeWeightsBySample);

} // namespace KV::DSP

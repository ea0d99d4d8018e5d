#include <dsp/lines/CellFilter.h>

#include <dsp/primitives/WideVectors.h>

#include <immintrin.h>

namespace KV::DSP {

CellFilter::CellFilter() noexcept
{
    filter.setDamping(1.4f);
    static const Runs shared = measureRuns(filter);
    runs = &shared;
}

CellFilter::Runs CellFilter::measureRuns(StateVariableFilter<float> probe) noexcept
{
    probe.setNormalizedCutoff(lowestCutoff);
    Runs measured{};
    for (std::size_t last = 0; last < measured.size(); ++last) {
        for (std::size_t column = 0; column < 6; ++column) {
            std::array<float, 6> unit{};
            unit[column] = 1.0f;
            probe.setState({unit[4], unit[5]});
            for (std::size_t cell = 0; cell <= last; ++cell)
                unit[cell] = probe.lowPass(unit[cell]);
            measured[last].cells[column] = load4(unit.data());
            measured[last].state[column] = Float4{probe.state()[0], probe.state()[1]};
            measured[last].pairedState[column] =
                Float4{probe.state()[0], probe.state()[1], probe.state()[0], probe.state()[1]};
            measured[last].wideCells[column] = {measured[last].cells[column], measured[last].cells[column]};
            measured[last].wideState[column] = {measured[last].pairedState[column], measured[last].pairedState[column]};
        }
    }
    return measured;
}

void CellFilter::processInFours(float* cells, int count) noexcept
{
    Float4 state{filter.state()[0], filter.state()[1]};
    const auto runOver = [&](const Run& run) {
        const Float4 x = load4(cells);
        const auto times = [&](const std::array<Float4, 6>& m) {
            return ((m[0] * x[0] + m[1] * x[1]) + (m[2] * x[2] + m[3] * x[3])) + (m[4] * state[0] + m[5] * state[1]);
        };
        store4(cells, times(run.cells));
        state = times(run.state);
        cells += 4;
    };
    // The full runs are looked up once, outside the loop.
    constexpr int full = 4;
    const Runs& table = *runs;
    for (; count >= full; count -= full)
        runOver(table[full - 1]);
    if (count > 0)
        runOver(table[count - 1]);
    filter.setState({state[0], state[1]});
}

void CellFilter::processInFours(std::array<CellFilter, 2>& pair, std::array<float*, 2> cells, int count) noexcept
{
    if (wideLineVectors)
        return processInFoursWide(pair, cells, count);
    const std::array<float, 2> left = pair[Left].filter.state();
    const std::array<float, 2> right = pair[Right].filter.state();
    Float4 states{left[0], left[1], right[0], right[1]};
    // Inlined in both places, as the loop for a single filter is.
    const auto runOver = [&](const Run& run) __attribute__((always_inline))
    {
        const Float4 x = load4(cells[Left]);
        const Float4 y = load4(cells[Right]);
        const auto filtered = [&](Float4 in, float state0, float state1) {
            const std::array<Float4, 6>& m = run.cells;
            return ((m[0] * in[0] + m[1] * in[1]) + (m[2] * in[2] + m[3] * in[3])) + (m[4] * state0 + m[5] * state1);
        };
        store4(cells[Left], filtered(x, states[0], states[1]));
        store4(cells[Right], filtered(y, states[2], states[3]));
        // Each cell of the left channel in lanes 0 and 1, of the right one in lanes 2 and 3.
        const Float4 early = shuffled<0, 4, 1, 5>(x, y);
        const Float4 late = shuffled<2, 6, 3, 7>(x, y);
        const std::array<Float4, 6>& m = run.pairedState;
        states = ((m[0] * shuffled<0, 0, 1, 1>(early) + m[1] * shuffled<2, 2, 3, 3>(early)) +
                  (m[2] * shuffled<0, 0, 1, 1>(late) + m[3] * shuffled<2, 2, 3, 3>(late))) +
                 (m[4] * shuffled<0, 0, 2, 2>(states) + m[5] * shuffled<1, 1, 3, 3>(states));
        cells[Left] += 4;
        cells[Right] += 4;
    };
    constexpr int full = 4;
    const Runs& table = *pair[Left].runs;
    for (; count >= full; count -= full)
        runOver(table[full - 1]);
    if (count > 0)
        runOver(table[count - 1]);
    pair[Left].filter.setState({states[0], states[1]});
    pair[Right].filter.setState({states[2], states[3]});
}

namespace {

// Both channels' four cells in one vector, the left in the low half. The operations on each half are those of the
// portable loop, lane by lane.
using WideColumns = std::array<std::array<Float4, 2>, 6>;

[[gnu::target("avx2"), gnu::always_inline]] inline Float8 loadBoth(const std::array<float*, 2>& cells) noexcept
{
    return joined(load4(cells[Left]), load4(cells[Right]));
}

[[gnu::target("avx2"), gnu::always_inline]] inline void storeBoth(const std::array<float*, 2>& cells,
                                                                  Float8 values) noexcept
{
    store4(cells[Left], lowHalf(values));
    store4(cells[Right], highHalf(values));
}

[[gnu::target("avx2"), gnu::always_inline]] inline Float8 column(const WideColumns& matrix, int index) noexcept
{
    Float8 values;
    std::memcpy(&values, matrix[index].data(), sizeof values);
    return values;
}

/// A filter's two states twice over, in one load.
[[gnu::target("avx2"), gnu::always_inline]] inline Float4 twiceOver(std::array<float, 2> state) noexcept
{
    double both;
    std::memcpy(&both, state.data(), sizeof both);
    return _mm_castpd_ps(_mm_set1_pd(both));
}

/// Lane `Lane` of each half, throughout that half.
template <int Lane>
[[gnu::target("avx2"), gnu::always_inline]] inline Float8 spread(Float8 values) noexcept
{
    return __builtin_shufflevector(values, values, Lane, Lane, Lane, Lane, Lane + 4, Lane + 4, Lane + 4, Lane + 4);
}

/// Lane `Lane` of each half of the first, in the half's first two lanes, and of the second in the other two.
template <int Lane>
[[gnu::target("avx2"), gnu::always_inline]] inline Float8 spreadInPairs(Float8 first, Float8 second) noexcept
{
    return __builtin_shufflevector(first, second, Lane, Lane, Lane + 8, Lane + 8, Lane + 4, Lane + 4, Lane + 12,
                                   Lane + 12);
}

/// Two filters' states, the first's in the low lanes, each in one load.
[[gnu::target("avx2"), gnu::always_inline]] inline Float4 statesOf(std::array<float, 2> first,
                                                                   std::array<float, 2> second) noexcept
{
    double firstPair, secondPair;
    std::memcpy(&firstPair, first.data(), sizeof firstPair);
    std::memcpy(&secondPair, second.data(), sizeof secondPair);
    return _mm_castpd_ps(_mm_setr_pd(firstPair, secondPair));
}

} // namespace

/// One pair's filters over its cells, four at a time. Each half of the states holds its channel's two, twice over, as
/// the portable loop's do. The products of both matrices share the spread cells and states.
class CellFilter::WideRun {
    static constexpr int full = 4;
    static_assert(maxCells % full != 0, "the last set of the most cells is a partial one");

public:
    [[gnu::target("avx2"), gnu::always_inline]] WideRun(std::array<CellFilter, 2>& pair, std::array<float*, 2> cells,
                                                        int count) noexcept
        : pair(pair), cells(cells), count(count), table(*pair[Left].runs)
    {
        states = _mm256_set_m128(twiceOver(pair[Right].filter.state()), twiceOver(pair[Left].filter.state()));
    }

    [[gnu::target("avx2"), gnu::always_inline]] bool hasFullSet() const noexcept { return count >= full; }
    [[gnu::target("avx2"), gnu::always_inline]] void runFullSet() noexcept
    {
        runOver(table[full - 1]);
        count -= full;
    }
    /// The sets left, then the states back to the filters.
    [[gnu::target("avx2"), gnu::always_inline]] void finish() noexcept
    {
        while (hasFullSet())
            runFullSet();
        if (count > 0)
            runOver(table[count - 1]);
        storeStates();
    }

    /// At fast clocks a read passes at least as many cells as the filter takes, and so takes that many. Their sets
    /// and lookups are then known ahead: unrolled with `setsOfMost`, they run with nothing to count.
    [[gnu::target("avx2"), gnu::always_inline]] bool takesMost() const noexcept { return count == maxCells; }
    static constexpr int setsOfMost = (maxCells + full - 1) / full;
    [[gnu::target("avx2"), gnu::always_inline]] void runSetOfMost(int set) noexcept
    {
        runOver(table[set < maxCells / full ? full - 1 : maxCells % full - 1]);
    }
    [[gnu::target("avx2"), gnu::always_inline]] void storeStates() noexcept
    {
        pair[Left].filter.setState({states[0], states[1]});
        pair[Right].filter.setState({states[4], states[5]});
    }

private:
    [[gnu::target("avx2"), gnu::always_inline]] void runOver(const Run& run) noexcept
    {
        const Float8 x = loadBoth(cells);
        const Float8 x0 = spread<0>(x), x1 = spread<1>(x), x2 = spread<2>(x), x3 = spread<3>(x);
        const Float8 s0 = spread<0>(states), s1 = spread<1>(states);
        const auto times = [&](const WideColumns& m) __attribute__((target("avx2"), always_inline))
        {
            return ((column(m, 0) * x0 + column(m, 1) * x1) + (column(m, 2) * x2 + column(m, 3) * x3)) +
                   (column(m, 4) * s0 + column(m, 5) * s1);
        };
        storeBoth(cells, times(run.wideCells));
        states = times(run.wideState);
        cells[Left] += 4;
        cells[Right] += 4;
    }

    std::array<CellFilter, 2>& pair;
    std::array<float*, 2> cells;
    int count;
    const Runs& table;
    Float8 states;
};

/// Two pairs' filters over the most cells each, side by side. Each pair's cells take a vector as in `WideRun`, but
/// both pairs' states share one: each half holds its channel's two states of the first pair, then of the second, and
/// the product with the state matrix takes both pairs at once, lane by lane as `WideRun` does.
class CellFilter::WidePairOfMost {
public:
    [[gnu::target("avx2"),
      gnu::always_inline]] explicit WidePairOfMost(const std::array<PairOfCells, 2>& pairs) noexcept
        : first(pairs[0].filters),
          second(pairs[1].filters),
          firstCells(pairs[0].cells),
          secondCells(pairs[1].cells),
          table(*first[Left].runs)
    {
        states = _mm256_set_m128(statesOf(first[Right].filter.state(), second[Right].filter.state()),
                                 statesOf(first[Left].filter.state(), second[Left].filter.state()));
    }

    [[gnu::target("avx2"), gnu::always_inline]] void run() noexcept
    {
#pragma GCC unroll 4
        for (int set = 0; set < setsOfMost; ++set)
            runOver(table[set < maxCells / full ? full - 1 : maxCells % full - 1]);
        first[Left].filter.setState({states[0], states[1]});
        second[Left].filter.setState({states[2], states[3]});
        first[Right].filter.setState({states[4], states[5]});
        second[Right].filter.setState({states[6], states[7]});
    }

private:
    static constexpr int full = 4;
    static constexpr int setsOfMost = (maxCells + full - 1) / full;

    [[gnu::target("avx2"), gnu::always_inline]] static Float8 times(const WideColumns& m, Float8 v0, Float8 v1,
                                                                    Float8 v2, Float8 v3, Float8 s0, Float8 s1) noexcept
    {
        return ((column(m, 0) * v0 + column(m, 1) * v1) + (column(m, 2) * v2 + column(m, 3) * v3)) +
               (column(m, 4) * s0 + column(m, 5) * s1);
    }

    [[gnu::target("avx2"), gnu::always_inline]] void runOver(const Run& run) noexcept
    {
        const Float8 x = loadBoth(firstCells);
        const Float8 y = loadBoth(secondCells);
        storeBoth(firstCells, times(run.wideCells, spread<0>(x), spread<1>(x), spread<2>(x), spread<3>(x),
                                    spread<0>(states), spread<1>(states)));
        storeBoth(secondCells, times(run.wideCells, spread<0>(y), spread<1>(y), spread<2>(y), spread<3>(y),
                                     spread<2>(states), spread<3>(states)));
        const Float8 states0 = __builtin_shufflevector(states, states, 0, 0, 2, 2, 4, 4, 6, 6);
        const Float8 states1 = __builtin_shufflevector(states, states, 1, 1, 3, 3, 5, 5, 7, 7);
        states = times(run.wideState, spreadInPairs<0>(x, y), spreadInPairs<1>(x, y), spreadInPairs<2>(x, y),
                       spreadInPairs<3>(x, y), states0, states1);
        for (float*& cells : firstCells)
            cells += full;
        for (float*& cells : secondCells)
            cells += full;
    }

    std::array<CellFilter, 2>& first;
    std::array<CellFilter, 2>& second;
    std::array<float*, 2> firstCells;
    std::array<float*, 2> secondCells;
    const Runs& table;
    Float8 states;
};

[[gnu::target("avx2")]] void CellFilter::processInFoursWide(std::array<CellFilter, 2>& pair,
                                                            std::array<float*, 2> cells, int count) noexcept
{
    WideRun run(pair, cells, count);
    if (!run.takesMost())
        return run.finish();
#pragma GCC unroll 4
    for (int set = 0; set < WideRun::setsOfMost; ++set)
        run.runSetOfMost(set);
    run.storeStates();
}

/// Each pair's chain of states takes several cycles a set: side by side, one pair's steps fill the other's waits.
[[gnu::target("avx2")]] void CellFilter::processInFoursWide(const std::array<PairOfCells, 2>& pairs) noexcept
{
    if (pairs[0].count == maxCells && pairs[1].count == maxCells)
        return WidePairOfMost(pairs).run();
    WideRun first(pairs[0].filters, pairs[0].cells, pairs[0].count);
    WideRun second(pairs[1].filters, pairs[1].cells, pairs[1].count);
    while (first.hasFullSet() && second.hasFullSet()) {
        first.runFullSet();
        second.runFullSet();
    }
    first.finish();
    second.finish();
}

void CellFilter::processInFours(const std::array<PairOfCells, 2>& pairs) noexcept
{
    if (wideLineVectors)
        return processInFoursWide(pairs);
    for (const PairOfCells& each : pairs)
        processInFours(each.filters, each.cells, each.count);
}

} // namespace KV::DSP

#pragma once

#include <dsp/primitives/StateVariableFilter.h>

#include <algorithm>

namespace KV::DSP {

/// Whether the clocked lines' loops over both channels take 256-bit vectors, where the processor has them. Both ways
/// give the same bits, which tests compare by turning them off.
inline bool wideLineVectors = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
}();

/// Low-passes the cells that a read head has passed, in place, so that those which it skips do not alias. The cutoff is
/// the Nyquist frequency over the speed, but no less than a fifth of it. Its owner's thread.
class CellFilter {
public:
    static constexpr int maxCells = 15;

    /// The first construction works out the tables.
    CellFilter() noexcept;

    void clear() noexcept { filter.clear(); }

    /// Whether `process` would take the cells four at a time.
    static bool takesFours(int mask, int first, float speed) noexcept
    {
        return speed >= 1.0f / lowestCutoff && first + maxCells <= mask;
    }

    /// The cells from `first` on in a ring of `mask` + 1. The speed is in cells per sample.
    void process(float* cells, int mask, int first, int count, float speed) noexcept
    {
        if (takesFours(mask, first, speed))
            return processInFours(cells + first, count);
        StateVariableFilter<float> local = filter;
        local.setNormalizedCutoff(std::clamp(1.0f / speed, lowestCutoff, 1.0f));
        for (int cell = first; cell < first + count; ++cell)
            cells[cell & mask] = local.lowPass(cells[cell & mask]);
        filter.setState(local.state());
    }

    /// `process` of a pair of filters, each over as many cells from its own start, where both take them four at a
    /// time. The two states share the lanes of one vector: each lane computes what it would alone.
    static void processInFours(std::array<CellFilter, 2>& pair, std::array<float*, 2> cells, int count) noexcept;
    /// A pair of filters, their cells and how many from each start.
    struct PairOfCells {
        std::array<CellFilter, 2>& filters;
        std::array<float*, 2> cells;
        int count;
    };
    /// `processInFours` of two pairs at once.
    static void processInFours(const std::array<PairOfCells, 2>& pairs) noexcept;

private:
    static constexpr float lowestCutoff = 0.2f;

    /// The filter is linear, so at the lowest cutoff its run over up to four cells is a pair of matrices. They have a
    /// column for each of the four cells and the two states.
    struct Run {
        std::array<Float4, 6> cells;
        std::array<Float4, 6> state;
        /// The two lanes of each column of `state`, twice over.
        std::array<Float4, 6> pairedState;
        /// `cells` and `pairedState` with each column twice over, for eight lanes that hold both channels.
        alignas(32) std::array<std::array<Float4, 2>, 6> wideCells;
        std::array<std::array<Float4, 2>, 6> wideState;
    };
    /// By the number of cells less one. The cells beyond it stay as they are.
    using Runs = std::array<Run, 4>;

    static Runs measureRuns(StateVariableFilter<float> probe) noexcept;
    void processInFours(float* cells, int count) noexcept;
    static void processInFoursWide(std::array<CellFilter, 2>& pair, std::array<float*, 2> cells, int count) noexcept;
    static void processInFoursWide(const std::array<PairOfCells, 2>& pairs) noexcept;
    class WideRun;
    class WidePairOfMost;

    StateVariableFilter<float> filter;
    const Runs* runs;
};

} // namespace KV::DSP

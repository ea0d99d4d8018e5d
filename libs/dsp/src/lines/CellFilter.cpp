#include <dsp/lines/CellFilter.h>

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

} // namespace KV::DSP
